#include "camera/look_marks.h"

#include <cmath>
#include <cstdlib>

#include "camera/camera_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "maze/hint_list.h"
#include "maze/maze.h"
#include "maze/maze_cell.h"
#include "maze/player_placement.h"

namespace corridors {

namespace {

constexpr float kWallTop = 0.8f;    // the walls' height
constexpr float kWallFace = 0.44f;  // a wall's face from its cell's centre
constexpr int kKeepAway = 3;        // cells around the player and the exit left out
constexpr std::size_t kMaxSpots = 40;

struct Projector {
  glm::mat4 viewProjection{1};
  glm::vec2 screen{0};
  bool ok = false;

  // Screen pixels, or false when behind the camera or off the screen.
  bool project(const glm::vec3& p, glm::vec2& out) const {
    const glm::vec4 c = viewProjection * glm::vec4(p, 1.0f);
    if (c.w <= 1e-4f) return false;
    out = (glm::vec2(c.x, c.y) / c.w * 0.5f + 0.5f) * screen;
    return out.x >= 0 && out.y >= 0 && out.x < screen.x && out.y < screen.y;
  }
};

nlohmann::json point(const glm::vec2& p) { return {std::round(p.x * 10.0f) / 10.0f, std::round(p.y * 10.0f) / 10.0f}; }

glm::vec3 cellCentre(const Maze& m, int x, int z) {
  return glm::vec3(static_cast<float>(x) - static_cast<float>(m.size.x) * 0.5f + 0.5f, 0.0f,
                   -static_cast<float>(z) - static_cast<float>(m.size.z) * 0.5f + 0.5f);
}

}  // namespace

nlohmann::json lookMarksState() {
  CameraManager* cm = CameraManager::instance;
  Maze* maze = cm ? cm->maze.get() : nullptr;
  eng::GameObject* viewer = cm ? cm->camera3.get() : nullptr;
  auto* cam = viewer ? viewer->getComponent<eng::Camera>() : nullptr;
  const glm::ivec2 size = eng::services().screenSize();
  if (!maze || !cam || size.x <= 0 || size.y <= 0 || maze->size.x <= 0 || maze->size.z <= 0) return nullptr;
  Projector pr;
  pr.screen = glm::vec2(size);
  pr.viewProjection = cam->projectionMatrix(pr.screen.x / pr.screen.y) * cam->viewMatrix();
  const glm::vec3 eye = viewer->transform().position();

  nlohmann::json out = {{"screen", {size.x, size.y}}, {"locator", nullptr}, {"exit", nullptr}};
  glm::vec2 s;
  glm::ivec2 playerCell(-100),
      exitCell(static_cast<int>(maze->coordinateEnd.x), static_cast<int>(maze->coordinateEnd.y));
  if (PlayerPlacement* p = cm->player.get()) {
    if (eng::GameObject* o = p->placedObject(); o && pr.project(o->transform().position(), s))
      out["locator"] = point(s);
    if (MazeCell* c = p->placedCell()) playerCell = {c->coordinates.x, c->coordinates.z};
  }
  if (pr.project(cellCentre(*maze, exitCell.x, exitCell.y), s)) out["exit"] = point(s);

  HintList* hints = maze->hintListInstance.get();
  const bool hintsShown = hints && hints->gameObject()->activeSelf();
  std::vector<char> onPath(static_cast<std::size_t>(maze->size.x * maze->size.z), 0);
  if (hintsShown)
    for (const auto& h : hints->hintList)
      if (h && h->coordinates.x >= 0 && h->coordinates.z >= 0 && h->coordinates.x < maze->size.x &&
          h->coordinates.z < maze->size.z)
        onPath[static_cast<std::size_t>(h->coordinates.z * maze->size.x + h->coordinates.x)] = 1;
  auto near = [](glm::ivec2 a, int x, int z) {
    return std::abs(a.x - x) <= kKeepAway && std::abs(a.y - z) <= kKeepAway;
  };
  const glm::ivec2 startCell(static_cast<int>(maze->coordinateBegin.x), static_cast<int>(maze->coordinateBegin.y));

  // About kMaxSpots cells spread over the whole grid (an odd stride walks the columns too).
  const int cellsTotal = maze->size.x * maze->size.z;
  const int stride = std::max(1, cellsTotal / static_cast<int>(kMaxSpots)) | 1;
  nlohmann::json floor = nlohmann::json::array(), tops = nlohmann::json::array();
  for (int i = stride / 2; i < cellsTotal; i += stride) {
    const int x = i % maze->size.x, z = i / maze->size.x;
    if (near(playerCell, x, z) || near(exitCell, x, z) || near(startCell, x, z) || onPath[static_cast<std::size_t>(i)])
      continue;
    if (x >= static_cast<int>(maze->cells.size()) ||
        z >= static_cast<int>(maze->cells[static_cast<std::size_t>(x)].size()))
      continue;
    MazeCell* cell = maze->cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(z)].get();
    if (!cell) continue;
    const int mask = cell->value;
    const glm::vec3 c = cellCentre(*maze, x, z);
    // Bare floor in the cell's north half, unless a wall of the cell stands between it and
    // the eye (where the sight line is still below the wall tops at a wall's face).
    const glm::vec3 spot = c + glm::vec3(0.0f, 0.0f, 0.3f);
    const glm::vec3 q = spot + (eye - spot) * (kWallTop / std::max(eye.y, 1e-3f));
    const bool hidden = ((mask & 4) && q.z < c.z - kWallFace) || ((mask & 1) && q.z > c.z + kWallFace) ||
                        ((mask & 8) && q.x < c.x - kWallFace) || ((mask & 2) && q.x > c.x + kWallFace);
    if (floor.size() < kMaxSpots && !hidden && pr.project(spot, s)) floor.push_back(point(s));
    // The middle of the cell's north wall top (its south wall for the last row).
    if (tops.size() < kMaxSpots) {
      if ((mask & 1) && pr.project(c + glm::vec3(0.0f, kWallTop, 0.5f), s))
        tops.push_back(point(s));
      else if ((mask & 4) && pr.project(c + glm::vec3(0.0f, kWallTop, -0.5f), s))
        tops.push_back(point(s));
    }
  }
  out["floor"] = floor;
  out["wallTops"] = tops;
  return out;
}

}  // namespace corridors
