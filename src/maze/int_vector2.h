#pragma once

namespace corridors {

// A grid coordinate: x = column (0 at the west edge), z = row (0 at the north edge).

struct IntVector2 {
  int x = 0;
  int z = 0;

  constexpr IntVector2() = default;
  constexpr IntVector2(int x_, int z_) : x(x_), z(z_) {}

  friend constexpr IntVector2 operator+(IntVector2 a, IntVector2 b) { return IntVector2(a.x + b.x, a.z + b.z); }
  friend constexpr bool operator==(IntVector2 a, IntVector2 b) { return a.x == b.x && a.z == b.z; }
  friend constexpr bool operator!=(IntVector2 a, IntVector2 b) { return !(a == b); }
};

}  // namespace corridors
