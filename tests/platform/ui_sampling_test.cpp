// When a UI batch may skip its texture's mip levels: only when no triangle shrinks it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gles/ui_sampling.h"

namespace {

using eng::UiVertex;

// A quad of w x h pixels at (x, y) showing the uv rectangle [0, u] x [0, v].
void quad(std::vector<UiVertex>& out, float x, float y, float w, float h, float u = 1, float v = 1) {
  const UiVertex a{{x, y}, {0, 0}, {1, 1, 1, 1}}, b{{x + w, y}, {u, 0}, {1, 1, 1, 1}},
      c{{x + w, y + h}, {u, v}, {1, 1, 1, 1}}, d{{x, y + h}, {0, v}, {1, 1, 1, 1}};
  out.insert(out.end(), {a, b, c, a, c, d});
}

TEST(UiSampling, OnlyBatchesThatNeverShrinkTheirTextureSkipItsLevels) {
  struct Case {
    const char* what;
    float w, h, u, v;
    bool magnify;
  };
  const Case cases[] = {
      {"at its own size", 96, 96, 1, 1, true},
      {"enlarged", 300, 200, 1, 1, true},
      {"a nine-slice edge: a few texels stretched", 500, 40, 0.25f, 0.25f, true},
      {"shrunk", 60, 60, 1, 1, false},
      {"shrunk along one axis only", 96, 50, 1, 1, false},
  };
  for (const Case& c : cases) {
    std::vector<UiVertex> v;
    quad(v, 10, 20, c.w, c.h, c.u, c.v);
    EXPECT_EQ(eng::gles::uiTrianglesMagnify(v, 96, 96), c.magnify) << c.what;
  }
  // One shrunk quad among enlarged ones keeps the levels for the whole batch.
  std::vector<UiVertex> mixed;
  quad(mixed, 0, 0, 200, 200);
  quad(mixed, 300, 0, 40, 40);
  EXPECT_FALSE(eng::gles::uiTrianglesMagnify(mixed, 96, 96));
  // Degenerate triangles draw nothing and decide nothing.
  std::vector<UiVertex> flat;
  quad(flat, 0, 0, 0, 0);
  EXPECT_TRUE(eng::gles::uiTrianglesMagnify(flat, 96, 96));
}

}  // namespace
