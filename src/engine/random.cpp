/*
 * A seeded generator whose state advances by a fixed step on each draw; range() and value() each
 * shape one draw from next().
 */
#include "engine/random.h"

namespace eng {

void Random::setSeed(std::uint64_t seed) { state_ = seed; }

// splitmix64: small, fast, identical everywhere.
std::uint64_t Random::next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  // Subtracting in 64 bits keeps wide ranges from overflowing. For range(3, 7) the span is 4, the
  // remainder 0 to 3, the result 3 to 6.
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
  return static_cast<int>(lo + static_cast<std::int64_t>(next() % span));
}

// The top 24 bits fit a float exactly, so the largest result stays below 1.
float Random::value() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }

}  // namespace eng
