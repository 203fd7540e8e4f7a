/*
 * Turns one record of constant level data into a Level's fields. Walls are unpacked first, because
 * the path is then derived from them through a temporary MazeTree.
 */
#include "maze/levels/level.h"

#include "maze/generator/maze_tree.h"
#include "maze/levels/level_data.h"
#include "maze/levels/wall_bits.h"

namespace corridors {

void Level::fillFrom(const LevelData& data) {
  const WallGrid grid{data.width, data.height, data.beginX, data.beginY, data.endX, data.endY};
  array2D = unpackWalls(data.walls, grid);
  POS_BEGIN = glm::vec2(static_cast<float>(data.beginX), static_cast<float>(data.beginY));
  POS_END = glm::vec2(static_cast<float>(data.endX), static_cast<float>(data.endY));
  auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < data.width && y < data.height; };
  HintArray.clear();
  // With either end off the grid there is no valid cell index to search between, so HintArray
  // stays empty.
  if (inside(data.beginX, data.beginY) && inside(data.endX, data.endY)) {
    MazeTree tree(data.width, data.height);
    tree.loadWallMasks(array2D);
    HintArray = tree.hintArray(tree.cell(data.beginX, data.beginY), tree.cell(data.endX, data.endY));
  }
  WIDTH = data.width;
  HEIGHT = data.height;
}

}  // namespace corridors
