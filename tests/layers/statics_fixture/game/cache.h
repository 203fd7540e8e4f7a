#pragma once
// One unlisted static among what is not counted.
#include <memory>
#include <string>

struct Mesh {};
struct Table {
  static int made(int a, int b);
  static constexpr int kRows = 3;
  static inline int rows = 0;
};

std::shared_ptr<Mesh> mesh() {
  static const std::string kName = "mesh";
  static std::shared_ptr<Mesh> m = std::make_shared<Mesh>();
  return m;
}

static int helper(int a) { return a; }
