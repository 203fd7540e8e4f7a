/*
 * Converts wall masks to and from a packed form that keeps only east and south walls. Unpacking
 * rebuilds north and west from the neighbouring cells, so a wall recorded only on a cell's north
 * or west side does not survive the round trip.
 */
#include "maze/levels/wall_bits.h"

#include <cstddef>

namespace corridors {

namespace {

constexpr int kNorth = 1, kEast = 2, kSouth = 4, kWest = 8;

}  // namespace

// Adding 7 rounds up to whole bytes: 5 by 5 cells need 50 bits, hence 7 bytes.
int wallBytes(int width, int height) { return (width * height * 2 + 7) / 8; }

std::vector<std::uint8_t> packWalls(const std::vector<std::vector<int>>& masks) {
  // The first row sets the width, so every row must have that length; an empty grid packs to no
  // bytes.
  const int height = static_cast<int>(masks.size()), width = height ? static_cast<int>(masks[0].size()) : 0;
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(wallBytes(width, height)), 0);
  int at = 0;
  for (const auto& row : masks)
    for (int m : row) {
      // Cell 5 has at = 10, so its pair sits in bits 2 and 3 of byte 1.
      if (m & kEast) bits[static_cast<std::size_t>(at / 8)] |= static_cast<std::uint8_t>(1u << (at % 8));
      if (m & kSouth) bits[static_cast<std::size_t>(at / 8)] |= static_cast<std::uint8_t>(2u << (at % 8));
      at += 2;
    }
  return bits;
}

std::vector<std::vector<int>> unpackWalls(const std::uint8_t* bits, const WallGrid& g) {
  std::vector<std::vector<int>> masks(static_cast<std::size_t>(g.height),
                                      std::vector<int>(static_cast<std::size_t>(g.width)));
  auto bit = [&](int cell, int k) { return (bits[(cell * 2 + k) / 8] >> ((cell * 2 + k) % 8)) & 1; };
  for (int z = 0; z < g.height; ++z)
    for (int x = 0; x < g.width; ++x) {
      const int c = z * g.width + x;
      int m = (bit(c, 0) ? kEast : 0) | (bit(c, 1) ? kSouth : 0);
      if (z == 0 || bit(c - g.width, 1)) m |= kNorth;
      if (x == 0 || bit(c - 1, 0)) m |= kWest;
      masks[static_cast<std::size_t>(z)][static_cast<std::size_t>(x)] = m;
    }
  auto open = [&](int x, int y, int side) {
    if (y >= 0 && y < g.height && x >= 0 && x < g.width)
      masks[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] &= ~side;
  };
  // Comes after the fill, which has walled the whole west edge.
  open(g.beginX, g.beginY, kWest);
  open(g.endX, g.endY, kEast);
  return masks;
}

}  // namespace corridors
