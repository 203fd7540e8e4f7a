/*
 * Finds the heading of each path pair with a breadth-first search that starts at the exit and
 * spreads through open sides over marked path cells. The results are kept per grid cell and
 * finally read back in HintArray order.
 */
#include "maze/hint_path.h"

#include <cmath>
#include <deque>

#include "maze/levels/level.h"

namespace corridors {

std::vector<MazeDirection> hintHeadings(const Level& level) {
  const int W = level.WIDTH, H = level.HEIGHT;
  const std::size_t pairs = level.HintArray.size() / 2;
  std::vector<MazeDirection> out(pairs, MazeDirection::None);
  // This guarantees a row in array2D for every z that passes inside(), which mask() relies on. The
  // early result still has one None per pair.
  if (W <= 0 || H <= 0 || static_cast<int>(level.array2D.size()) < H) return out;
  auto inside = [&](int x, int z) { return x >= 0 && z >= 0 && x < W && z < H; };
  auto at = [&](int x, int z) {
    return static_cast<std::size_t>(z) * static_cast<std::size_t>(W) + static_cast<std::size_t>(x);
  };
  // A column lacking from a short row counts as 15, walls on four sides, so the search cannot
  // leave such a cell.
  auto mask = [&](int x, int z) {
    const auto& row = level.array2D[static_cast<std::size_t>(z)];
    return x < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(x)] : 15;
  };
  std::vector<char> onPath(static_cast<std::size_t>(W) * static_cast<std::size_t>(H), 0);
  for (std::size_t j = 0; j < pairs; ++j) {
    const int z = level.HintArray[2 * j], x = level.HintArray[2 * j + 1];
    if (inside(x, z)) onPath[at(x, z)] = 1;
  }
  // Back from the exit: each cell reached leads toward the cell it was reached from.
  struct Step {
    int dx, dz, bit;
    MazeDirection back;  // the way from the reached cell to the one it came from
  };
  // The heading is the reverse of the step: a cell reached by going north from its predecessor
  // must lead South to get back.
  const Step steps[4] = {{0, -1, 1, MazeDirection::South},
                         {1, 0, 2, MazeDirection::West},
                         {0, 1, 4, MazeDirection::North},
                         {-1, 0, 8, MazeDirection::East}};
  std::vector<MazeDirection> lead(onPath.size(), MazeDirection::None);
  std::vector<char> seen(onPath.size(), 0);
  const int ex = static_cast<int>(std::lround(level.POS_END.x)), ez = static_cast<int>(std::lround(level.POS_END.y));
  std::deque<std::pair<int, int>> queue;
  if (inside(ex, ez)) {
    // The exit has no predecessor to point at, so its heading is set by hand.
    lead[at(ex, ez)] = MazeDirection::East;
    seen[at(ex, ez)] = 1;
    queue.emplace_back(ex, ez);
  }
  while (!queue.empty()) {
    const auto [x, z] = queue.front();
    queue.pop_front();
    for (const Step& s : steps) {
      const int nx = x + s.dx, nz = z + s.dz;
      // The bounds test has to come before at(), whose index would be wrong for a cell off the
      // grid.
      if ((mask(x, z) & s.bit) != 0 || !inside(nx, nz) || !onPath[at(nx, nz)] || seen[at(nx, nz)]) continue;
      seen[at(nx, nz)] = 1;
      lead[at(nx, nz)] = s.back;
      queue.emplace_back(nx, nz);
    }
  }
  for (std::size_t j = 0; j < pairs; ++j) {
    const int z = level.HintArray[2 * j], x = level.HintArray[2 * j + 1];
    if (inside(x, z)) out[j] = lead[at(x, z)];
  }
  return out;
}

}  // namespace corridors
