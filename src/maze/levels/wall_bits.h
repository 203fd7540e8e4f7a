#pragma once
// A level's wall masks as the level data stores them: two bits a cell, its east and south
// walls (row by row, low bits first). The other two sides are its neighbours' (the grid's
// edge is wall), but for the entrance west of the start and the exit east of the exit.
#include <cstdint>
#include <vector>

namespace corridors {

struct WallGrid {
  int width = 0, height = 0;
  int beginX = 0, beginY = 0, endX = 0, endY = 0;  // (column, row)
};

// Bytes for a [row][column] grid of masks (1 N, 2 E, 4 S, 8 W; set = wall).
std::vector<std::uint8_t> packWalls(const std::vector<std::vector<int>>& masks);

// The masks back; `bits` holds at least wallBytes(width, height) bytes.
std::vector<std::vector<int>> unpackWalls(const std::uint8_t* bits, const WallGrid& grid);
int wallBytes(int width, int height);

}  // namespace corridors
