#include "maze/levels/level.h"

#include <cstring>

#include "maze/levels/level_data.h"

namespace corridors {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;  // never in generated data; the invariant checks would report it
}

}  // namespace

void Level::fillFrom(const LevelData& data) {
  std::vector<std::vector<int>> grid(static_cast<size_t>(data.rowCount));
  for (int z = 0; z < data.rowCount; ++z) {
    const char* row = data.rows[z];
    const size_t n = std::strlen(row);
    grid[z].resize(n);
    for (size_t x = 0; x < n; ++x) grid[z][x] = hexDigit(row[x]);
  }
  array2D = std::move(grid);
  POS_BEGIN = glm::vec2(static_cast<float>(data.beginX), static_cast<float>(data.beginY));
  POS_END = glm::vec2(static_cast<float>(data.endX), static_cast<float>(data.endY));
  HintArray.assign(data.hintArray, data.hintArray + data.hintLength);
  WIDTH = array2D.empty() ? 0 : static_cast<int>(array2D[0].size());
  HEIGHT = static_cast<int>(array2D.size());
}

}  // namespace corridors
