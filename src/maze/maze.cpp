// Sections: level choice | generation | drawing walls and floor as one | clearing | hints | cloning
#include "maze/maze.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "assets/maze_meshes.h"
#include "engine/clone_map.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ref_visitor.h"
#include "engine/render/mesh_renderer.h"
#include "game/daily_maze.h"
#include "game/mode_table.h"
#include "game/score_control.h"
#include "maze/codes/played_maze_code.h"
#include "maze/daily/daily_level.h"
#include "maze/hint_list.h"
#include "maze/levels/given_level.h"
#include "maze/levels/level.h"
#include "maze/maze_cell.h"
#include "maze/maze_directions.h"
#include "maze/maze_wall.h"
#include "maze/target.h"

namespace corridors {

namespace {

// A selection that names no level must not stop the game: fall back to the first level
// of the mode, or of the first mode when the mode itself is unknown.
std::unique_ptr<Level> levelOfSelection() {
  const int mode = ScoreCOntrol::mcurrentMode;
  const int number = ScoreCOntrol::mcurrentLevel;
  std::unique_ptr<Level> level = Level::initLevel(mode, number);
  if (level) return level;
  const int fallbackMode = modeAt(mode) ? mode : 0;
  eng::logError("Maze: the selection names no level (mode " + std::to_string(mode) + ", level " +
                std::to_string(number) + "); building level 1 of mode " + std::to_string(fallbackMode));
  return Level::initLevel(fallbackMode, 1);
}

// Each cell's walls that have a renderer, cell by cell, in the order N, E, S, W.
template <class F>
void forEachWallRenderer(const std::vector<std::vector<eng::Ref<MazeCell>>>& cells, F&& f) {
  for (auto& column : cells)
    for (auto& ref : column) {
      MazeCell* cell = ref.get();
      if (!cell) continue;
      for (MazeDirection d : {MazeDirection::North, MazeDirection::East, MazeDirection::South, MazeDirection::West}) {
        auto* wall = eng::componentCast<MazeWall>(cell->GetEdge(d));
        if (auto* r = wall ? wall->gameObject()->getComponent<eng::MeshRenderer>() : nullptr) f(wall, r);
      }
    }
}

glm::vec3 cellLocalPosition(IntVector2 c, IntVector2 size) {
  return glm::vec3(static_cast<float>(c.x) - static_cast<float>(size.x) * 0.5f + 0.5f, 0.0f,
                   -static_cast<float>(c.z) - static_cast<float>(size.z) * 0.5f + 0.5f);
}

}  // namespace

eng::Routine Maze::Generate2() {
  if (!cellProto || !wallProto) {
    eng::logError("Maze: the cell or wall template is missing; nothing built");
    co_return;
  }
  std::unique_ptr<Level> level;
  if (DailyMaze::active()) {
    level = std::make_unique<DailyLevel>(DailyMaze::date());
  } else if (GivenMaze::active()) {
    level = std::make_unique<GivenLevel>(GivenMaze::maze());
  } else {
    if (ScoreCOntrol::mcurrentLevel == 0) ScoreCOntrol::mcurrentLevel = 1;
    level = levelOfSelection();
  }
  if (!level) co_return;  // not reached: level 1 of every mode exists
  level->init();
  rememberPlayedMazeCode();

  size = IntVector2(level->WIDTH, level->HEIGHT);
  coordinateBegin = level->POS_BEGIN;
  coordinateEnd = level->POS_END;
  const float W = static_cast<float>(size.x);
  const float H = static_cast<float>(size.z);

  cells.assign(static_cast<std::size_t>(size.x), std::vector<eng::Ref<MazeCell>>(static_cast<std::size_t>(size.z)));

  if (!hintListInstance) {
    hintListInstance = eng::Ref<HintList>(eng::instantiate(hintListProto.get()));
  } else {
    hintListInstance->cleanAll();
  }
  if (HintList* hints = hintListInstance.get()) {
    hints->generationHintList(*level, size);
    hints->gameObject()->setActive(false);
  } else {
    eng::logError("Maze: no hint-marker template");
  }

  targetInstance = eng::Ref<Target>(eng::instantiate(targetProto.get()));
  if (Target* end = targetInstance.get())
    end->transform().setPosition(
        glm::vec3(coordinateEnd.x - W * 0.5f + 1.0f, 0.5f, -coordinateEnd.y - H * 0.5f + 0.5f));

  BeginInstance = eng::Ref<Target>(eng::instantiate(targetProto.get()));
  if (Target* begin = BeginInstance.get())
    begin->transform().setPosition(
        glm::vec3(coordinateBegin.x - W * 0.5f - 2.0f, 0.9f, -coordinateBegin.y - H * 0.5f + 0.5f));

  for (int z = 0; z < size.z; ++z)
    for (int x = 0; x < size.x; ++x) CreateCell(IntVector2(x, z));

  for (int x = size.x - 1; x >= 0; --x)
    for (int z = 0; z < size.z; ++z) DoNextGenerationStep2(x, z, level->array2D[z][x]);
  drawSharedWallsOnce();
  drawFloorAsOne();
  drawWallsAsOne();

  co_await eng::NextFrame{};
}

MazeCell* Maze::CreateCell(IntVector2 coordinates) {
  MazeCell* cell = eng::instantiate(cellProto.get(), gameObject());
  if (!cell) {
    eng::logError("Maze: no cell template");
    return nullptr;
  }
  cells[coordinates.x][coordinates.z] = eng::Ref<MazeCell>(cell);
  cell->coordinates = coordinates;
  eng::GameObject* o = cell->gameObject();
  o->name = "Maze Cell " + std::to_string(coordinates.x) + ", " + std::to_string(coordinates.z);
  o->transform().localPosition = cellLocalPosition(coordinates, size);
  return cell;
}

void Maze::DoNextGenerationStep2(int x, int z, int value) {
  MazeCell* cell = GetCell(IntVector2(x, z));
  if (!cell) return;
  cell->value = value;
  for (MazeDirection d : {MazeDirection::South, MazeDirection::North, MazeDirection::East, MazeDirection::West}) {
    const IntVector2 n = IntVector2(x, z) + MazeDirections::ToIntVector2(d);
    if (!ContainsCoordinates(n)) continue;
    if (value & (1 << static_cast<int>(d))) CreateWall(cell, GetCell(n), d);
  }
}

void Maze::CreateWall(MazeCell* cell, MazeCell* otherCell, MazeDirection direction) {
  MazeWall* wall = eng::instantiate(wallProto.get());
  if (!wall) {
    eng::logError("Maze: no wall template");
    return;
  }
  wall->Initialize(cell, otherCell, direction);
}

void Maze::drawSharedWallsOnce() {
  // An inner wall usually comes once from each of its two cells, in the same place and
  // with the same look from either side: one of the pair is enough to draw, and the
  // largest maze then sends the renderer about 40 % fewer triangles. Found by place,
  // not by neighbour, so it holds whatever side each cell's bits put its walls on.
  std::set<std::pair<long, long>> drawn;
  forEachWallRenderer(cells, [&](MazeWall* wall, eng::MeshRenderer* r) {
    const glm::vec4 mid = wall->transform().worldMatrix() * glm::vec4(0.0f, 0.0f, 0.5f, 1.0f);
    if (!drawn.insert({std::lround(mid.x * 20.0f), std::lround(mid.z * 20.0f)}).second) r->enabled = false;
  });
}

void Maze::drawFloorAsOne() {
  std::vector<glm::vec2> centres;
  eng::MeshRenderer* first = nullptr;
  for (auto& column : cells)
    for (auto& ref : column) {
      MazeCell* cell = ref.get();
      auto* r = cell ? cell->gameObject()->getComponent<eng::MeshRenderer>() : nullptr;
      if (!r || !r->enabled) continue;
      if (!first) first = r;
      const glm::vec3 p = cell->transform().localPosition;
      centres.emplace_back(p.x, p.z);
      r->enabled = false;
    }
  if (!first) return;
  // The cells' own pose is a shift within the maze, so the joined mesh sits at the maze's
  // origin; it shares the tiles' material slot, so a change of look reaches it too.
  auto* floor = gameObject()->createChild("Maze Floor")->addComponent<eng::MeshRenderer>();
  floor->mesh = floorSurfaceMesh(centres);
  floor->material = first->material;
  floor->materialSlot = first->materialSlot;
}

void Maze::drawWallsAsOne() {
  // One buffer instead of hundreds of small instances, and each row of walls in line as
  // one box: the driver's work per wall was the largest part of a frame on big levels.
  struct Placed {
    glm::mat4 toMaze;
    glm::vec3 mid, axis;  // the middle of its side, and its length direction, in the maze
  };
  std::vector<Placed> placed;
  eng::MeshRenderer* first = nullptr;
  const glm::mat4 toMaze = glm::inverse(transform().worldMatrix());
  forEachWallRenderer(cells, [&](MazeWall* wall, eng::MeshRenderer* r) {
    if (!r->enabled || !r->mesh) return;
    if (!first) first = r;
    const glm::mat4 m = toMaze * wall->transform().worldMatrix();
    placed.push_back({m, glm::vec3(m * glm::vec4(0.0f, 0.0f, 0.5f, 1.0f)), glm::mat3(m) * glm::vec3(1, 0, 0)});
    r->enabled = false;
  });
  if (!first) return;

  // Rows: walls on one grid line (by doubled coordinate across it), end to end along it.
  struct OnLine {
    float along;
    std::size_t index;
  };
  std::map<std::pair<int, long>, std::vector<OnLine>> lines;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const Placed& p = placed[i];
    const bool alongX = std::abs(p.axis.x) > std::abs(p.axis.z);
    lines[{alongX ? 0 : 1, std::lround((alongX ? p.mid.z : p.mid.x) * 2.0f)}].push_back(
        {alongX ? p.mid.x : p.mid.z, i});
  }
  struct Row {
    std::size_t base;
    float lo, hi;
  };
  std::vector<Row> rows;
  for (auto& [line, walls] : lines) {
    std::sort(walls.begin(), walls.end(), [](const OnLine& a, const OnLine& b) { return a.along < b.along; });
    for (std::size_t begin = 0; begin < walls.size();) {
      std::size_t end = begin + 1;
      while (end < walls.size() && walls[end].along - walls[end - 1].along < 1.01f) ++end;
      // The row in the first wall's own frame: its walls' middles lie on its local x.
      const Placed& base = placed[walls[begin].index];
      const float unit = glm::dot(base.axis, base.axis);
      Row row{walls[begin].index, 0.0f, 0.0f};
      for (std::size_t k = begin; k < end; ++k) {
        const float x = glm::dot(placed[walls[k].index].mid - base.mid, base.axis) / unit;
        row.lo = std::min(row.lo, x);
        row.hi = std::max(row.hi, x);
      }
      rows.push_back(row);
      begin = end;
    }
  }
  // Sized once: the mesh stays as long as the level, and growing it would leave slack.
  auto mesh = std::make_shared<eng::Mesh>();
  mesh->vertices.reserve(rows.size() * first->mesh->vertices.size());
  mesh->indices.reserve(rows.size() * first->mesh->indices.size());
  for (const Row& row : rows) appendWallRow(*mesh, row.lo + kWallStart, row.hi + kWallEnd, placed[row.base].toMaze);
  auto* walls = gameObject()->createChild("Maze Walls")->addComponent<eng::MeshRenderer>();
  walls->mesh = std::move(mesh);
  walls->material = first->material;
  walls->materialSlot = first->materialSlot;
}

void Maze::destroyAll() {
  if (Target* end = targetInstance.get()) eng::destroy(end->gameObject());
  if (Target* begin = BeginInstance.get()) eng::destroy(begin->gameObject());
  eng::destroy(gameObject());
  if (HintList* hints = hintListInstance.get()) {
    hints->cleanAll();
    eng::destroy(hints->gameObject());
  }
}

IntVector2 Maze::RandomCoordinates() const {
  const int x = eng::random().range(0, size.x);
  const int z = eng::random().range(0, size.z);
  return IntVector2(x, z);
}

void Maze::showHintList() {
  HintList* hints = hintListInstance.get();
  if (!hints) {
    eng::logError("Maze: no hint markers to show");
    return;
  }
  hints->gameObject()->setActive(true);
  startRoutine(stopShowHintList(4.0f));
}

// Only the timer of the latest request hides: a press while shown gives its full 4 s.
eng::Routine Maze::stopShowHintList(float waitTime) {
  const unsigned showing = ++hintShowCount_;
  co_await eng::WaitSeconds{waitTime};
  if (showing != hintShowCount_) co_return;
  if (HintList* hints = hintListInstance.get()) hints->gameObject()->setActive(false);
}

void Maze::onDestroy() {
  if (instance == this) instance = nullptr;
}

void Maze::refs(eng::RefVisitor& v) {
  v("cellProto", cellProto);
  v("wallProto", wallProto);
  v("cells", cells);
  v("hintListProto", hintListProto);
  v("hintListInstance", hintListInstance);
  v("targetProto", targetProto);
  v("targetInstance", targetInstance);
  v("BeginInstance", BeginInstance);
}

}  // namespace corridors
