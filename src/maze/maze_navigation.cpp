// Corridor queries of the built maze and the placing of the player at the start.
#include <cmath>
#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "maze/maze.h"
#include "maze/maze_cell.h"
#include "maze/player_placement.h"

namespace corridors {

namespace {

// A clear bit is an opening: mask 5 has walls North and South, so East (5 & 2 = 0) is open.
bool isOpen(int mask, MazeDirection d) { return (mask & (1 << static_cast<int>(d))) == 0; }

std::string describe(IntVector2 c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.z) + ")"; }

}  // namespace

bool Maze::ContainsCoordinates(IntVector2 c) const { return c.x >= 0 && c.x < size.x && c.z >= 0 && c.z < size.z; }

MazeCell* Maze::GetCell(IntVector2 c) const {
  // The order of the tests matters: negatives are ruled out before the casts to size_t, and the
  // column is checked before cells[c.x] is read. The vectors are checked besides `size`, so a size
  // without cells behind it gives null.
  if (!ContainsCoordinates(c) || static_cast<std::size_t>(c.x) >= cells.size() ||
      static_cast<std::size_t>(c.z) >= cells[c.x].size()) {
    eng::logError("Maze: no cell at " + describe(c));
    return nullptr;
  }
  return cells[c.x][c.z].get();
}

// Inverts the cell layout, where x grows with the column and z falls as the row grows. In a 10 by
// 8 maze the position x -1.5, z -5.5 gives column -1.5 + 5 - 0.5 = 3 and row 5.5 - 4 + 0.5 = 2.
IntVector2 Maze::findCellCoordinates(const glm::vec3& p) const {
  const float column = p.x + static_cast<float>(size.x) * 0.5f - 0.5f;
  const float row = -p.z - static_cast<float>(size.z) * 0.5f + 0.5f;
  // Truncation towards zero, as the cast does; far-off positions are clamped first so the
  // conversion stays defined.
  auto toInt = [](float v) {
    // The negated comparison also catches NaN, which then lands outside the grid like a far-off
    // position.
    if (!(v > -1e6f)) return -1000000;
    if (v > 1e6f) return 1000000;
    return static_cast<int>(v);
  };
  return IntVector2(toInt(column), toInt(row));
}

MazeCell* Maze::findCell(const glm::vec3& position) const {
  const IntVector2 c = findCellCoordinates(position);
  if (!ContainsCoordinates(c)) {
    eng::logError("Maze: findCell outside the grid at " + describe(c));
    return nullptr;
  }
  return GetCell(c);
}

bool Maze::checkMoveDirection(const MazeCell* cell, MazeDirection direction) const {
  if (!cell) return false;
  // None must not reach the mask test: 1 << 4 lies above the four wall bits, so it would read as
  // open.
  switch (direction) {
    case MazeDirection::North:
    case MazeDirection::East:
    case MazeDirection::South:
    case MazeDirection::West: return isOpen(cell->value, direction);
    default: return false;
  }
}

// Walks cell by cell until a wall, the grid's edge or a side opening stops it. The starting cell's
// own side openings are not tested, so a slide can leave a junction. If the first step is blocked,
// the result is the starting cell.
MazeCell* Maze::getLongNextMazeCell(MazeCell* _currentCell, MazeDirection direction) const {
  if (!_currentCell) return nullptr;
  int dx = 0, dz = 0;
  switch (direction) {
    case MazeDirection::East: dx = 1; break;
    case MazeDirection::West: dx = -1; break;
    case MazeDirection::South: dz = 1; break;
    case MazeDirection::North: dz = -1; break;
    default: break;
  }
  MazeCell* result = GetCell(_currentCell->coordinates);
  if (!result) return nullptr;
  int x = _currentCell->coordinates.x + dx;
  int z = _currentCell->coordinates.z + dz;
  const bool alongX = direction == MazeDirection::East || direction == MazeDirection::West;
  const bool alongZ = direction == MazeDirection::North || direction == MazeDirection::South;
  for (;;) {
    // Tested before GetCell, which would log an error for a cell outside the grid. With None the
    // step is zero and checkMoveDirection ends the loop on the first pass.
    if (x < 0 || z < 0 || x >= size.x || z >= size.z) return result;
    if (!checkMoveDirection(result, direction)) return result;
    MazeCell* next = GetCell(IntVector2(x, z));
    if (!next) return result;
    result = next;
    const int v = result->value;
    // Going East, mask 5 (walls North and South) lets the slide run on, while mask 4 is open to
    // the North and stops it.
    if (alongX && (isOpen(v, MazeDirection::North) || isOpen(v, MazeDirection::South))) return result;
    if (alongZ && (isOpen(v, MazeDirection::East) || isOpen(v, MazeDirection::West))) return result;
    x += dx;
    z += dz;
  }
}

void Maze::setPlayerBegin(PlayerPlacement* player, const glm::vec3& stageBeginPosition) {
  if (!player) {
    eng::logError("Maze: setPlayerBegin without a player");
    return;
  }
  MazeCell* start = GetCell(IntVector2(static_cast<int>(coordinateBegin.x), static_cast<int>(coordinateBegin.y)));
  if (!start) return;
  // This order matters: the first call sets the current cell and the cell's position, then the
  // second replaces only the position.
  player->SetLocationDirect(start);
  player->SetLocation(stageBeginPosition);
  if (eng::GameObject* body = player->handleCharacterObject())
    body->transform().setRotation(glm::quat(0.0f, 0.0f, 1.0f, 0.0f));  // half turn about y (w 0, y 1)
  if (eng::GameObject* camera = player->playerCameraObject()) camera->transform().setParent(nullptr, true);
  player->startWalkIn(1.0f);
}

}  // namespace corridors
