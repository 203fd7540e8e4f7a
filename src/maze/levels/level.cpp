/*
 * Turns wall masks into a filled level. fillFrom unpacks constant data and hands it to
 * fillFromGrid, which takes the size from the masks and finds the hint path by loading them into a
 * MazeTree.
 */
#include "maze/levels/level.h"

#include "maze/generator/maze_tree.h"
#include "maze/levels/level_data.h"
#include "maze/levels/wall_bits.h"

namespace corridors {

void Level::fillFrom(const LevelData& data) {
  const WallGrid grid{data.width, data.height, data.beginX, data.beginY, data.endX, data.endY};
  fillFromGrid(unpackWalls(data.walls, grid), data.beginX, data.beginY, data.endX, data.endY);
}

void Level::fillFromGrid(std::vector<std::vector<int>> masks, int beginX, int beginY, int endX, int endY) {
  array2D = std::move(masks);
  const int width = array2D.empty() ? 0 : static_cast<int>(array2D[0].size());
  const int height = static_cast<int>(array2D.size());
  POS_BEGIN = glm::vec2(static_cast<float>(beginX), static_cast<float>(beginY));
  POS_END = glm::vec2(static_cast<float>(endX), static_cast<float>(endY));
  auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < width && y < height; };
  HintArray.clear();
  // A start or exit outside the grid leaves the hint path empty. Empty masks give a width of 0, so
  // no cell counts as inside and no tree is built.
  if (inside(beginX, beginY) && inside(endX, endY)) {
    MazeTree tree(width, height);
    tree.loadWallMasks(array2D);
    HintArray = tree.hintArray(tree.cell(beginX, beginY), tree.cell(endX, endY));
  }
  WIDTH = width;
  HEIGHT = height;
}

}  // namespace corridors
