#pragma once
#include <cstdint>

namespace eng {

// Integers in half-open ranges; seeded with --seed. Same sequence on every platform.
class Random {
 public:
  explicit Random(std::uint64_t seed = 0x9E3779B97F4A7C15ull) { setSeed(seed); }
  void setSeed(std::uint64_t seed);
  int range(int minInclusive, int maxExclusive);  // minInclusive when the range is empty
  float value();                                  // [0, 1)
  std::uint64_t next();

 private:
  std::uint64_t state_ = 0;
};

}  // namespace eng
