// Corridor queries of the built maze and the placing of the player at the start.
#include <cmath>
#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "maze/maze.h"
#include "maze/maze_cell.h"
#include "maze/player_placement.h"
#include "maze/slide_rule.h"

namespace corridors {

namespace {

// A clear bit is an opening: mask 11 (1 + 2 + 8) is open only to the South.
bool isOpen(int mask, MazeDirection d) { return (mask & (1 << static_cast<int>(d))) == 0; }

std::string describe(IntVector2 c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.z) + ")"; }

}  // namespace

bool Maze::ContainsCoordinates(IntVector2 c) const { return c.x >= 0 && c.x < size.x && c.z >= 0 && c.z < size.z; }

MazeCell* Maze::GetCell(IntVector2 c) const {
  // The table's own bounds are tested too, because the build sets `size` before it fills `cells`;
  // a lookup in between gives null instead of reading past the end.
  if (!ContainsCoordinates(c) || static_cast<std::size_t>(c.x) >= cells.size() ||
      static_cast<std::size_t>(c.z) >= cells[c.x].size()) {
    eng::logError("Maze: no cell at " + describe(c));
    return nullptr;
  }
  return cells[c.x][c.z].get();
}

IntVector2 Maze::findCellCoordinates(const glm::vec3& p) const {
  // Undoes the build's cell placement, so it holds only while the maze stands unturned at the
  // world origin. In a maze 10 wide, column 3 is centred at x = -1.5, and -1.5 + 5 - 0.5 gives 3
  // again.
  const float column = p.x + static_cast<float>(size.x) * 0.5f - 0.5f;
  // Rows run towards negative z, hence the sign.
  const float row = -p.z - static_cast<float>(size.z) * 0.5f + 0.5f;
  // Truncation towards zero, as the cast does; far-off positions are clamped first so the
  // conversion stays defined.
  auto toInt = [](float v) {
    // Written as a negated test so that NaN, which fails every comparison, is caught here and
    // never reaches the cast.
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
  switch (direction) {
    case MazeDirection::North:
    case MazeDirection::East:
    case MazeDirection::South:
    case MazeDirection::West: return isOpen(cell->value, direction);
    default: return false;
  }
}

MazeCell* Maze::getLongNextMazeCell(MazeCell* _currentCell, MazeDirection direction) const {
  if (!_currentCell) return nullptr;
  // Looked up again by coordinates, so the result is always an entry of this maze's own table.
  MazeCell* from = GetCell(_currentCell->coordinates);
  if (!from) return nullptr;
  bool missing = false;
  const IntVector2 end = slideEnd(size, from->coordinates, direction, [&](IntVector2 c) {
    const MazeCell* cell = GetCell(c);
    missing = missing || !cell;
    // A missing cell counts as walled on all four sides (15), and the flag then drops the slide's
    // result, leaving the mover where it was.
    return cell ? cell->value : 15;
  });
  if (missing) return from;
  return GetCell(end);
}

void Maze::setPlayerBegin(PlayerPlacement* player, const glm::vec3& stageBeginPosition) {
  if (!player) {
    eng::logError("Maze: setPlayerBegin without a player");
    return;
  }
  MazeCell* start = GetCell(IntVector2(static_cast<int>(coordinateBegin.x), static_cast<int>(coordinateBegin.y)));
  // Leaves before the player or the camera is touched, so a bad start cell changes nothing.
  if (!start) return;
  player->SetLocationDirect(start);
  player->SetLocation(stageBeginPosition);
  if (eng::GameObject* body = player->handleCharacterObject())
    body->transform().setRotation(glm::quat(0.0f, 0.0f, 1.0f, 0.0f));  // half turn about y (w 0, y 1)
  if (eng::GameObject* camera = player->playerCameraObject()) camera->transform().setParent(nullptr, true);
  player->startWalkIn(1.0f);
}

}  // namespace corridors
