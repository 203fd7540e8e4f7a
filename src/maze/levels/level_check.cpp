/*
 * Checks a maze by its wall masks and reports broken rules as text. The grid's form and the two
 * ends are tested early, because later steps index array2D and the search table with them. A
 * breadth-first search from the start then shows which cells are reachable, and its parent links
 * give the reference path that HintArray is compared with. The catalogue check only looks up a
 * slot's layout and expected length before handing over to the general one.
 */
#include "maze/levels/level_check.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>

#include "maze/levels/level.h"
#include "maze/levels/level_catalogue.h"

namespace corridors {

namespace {

constexpr int kNorth = 1, kEast = 2, kSouth = 4, kWest = 8;

struct Step {
  int bit, dx, dz;
};
// The order matters: the passage count in checkMazeInvariants picks east as index 1 and south as
// index 2.
constexpr Step kSteps[4] = {{kNorth, 0, -1}, {kEast, 1, 0}, {kSouth, 0, 1}, {kWest, -1, 0}};

// Once this holds, array2D[z][x] is valid for each cell within WIDTH and HEIGHT, so the functions
// below index without further tests.
bool wellFormed(const Level& level) {
  if (level.WIDTH <= 0 || level.HEIGHT <= 0) return false;
  if (static_cast<int>(level.array2D.size()) != level.HEIGHT) return false;
  for (const auto& row : level.array2D)
    if (static_cast<int>(row.size()) != level.WIDTH) return false;
  return true;
}

// The floor comparison rejects fractions such as 3.5, which the later casts to int would cut to 3
// unnoticed.
bool wholeCellInGrid(const glm::vec2& p, const Level& level) {
  return p.x == std::floor(p.x) && p.y == std::floor(p.y) && p.x >= 0 && p.y >= 0 &&
         p.x < static_cast<float>(level.WIDTH) && p.y < static_cast<float>(level.HEIGHT);
}

std::string cellName(int x, int z) { return "(" + std::to_string(x) + ", " + std::to_string(z) + ")"; }

// A passage needs both cells to agree that the side between them is open.
bool passage(const Level& level, int x, int z, const Step& s) {
  const int nx = x + s.dx, nz = z + s.dz;
  if (nx < 0 || nz < 0 || nx >= level.WIDTH || nz >= level.HEIGHT) return false;
  // Opposite sides lie two bits apart: north 1 and east 2 shift up to south 4 and west 8, and
  // those two shift back down.
  const int opposite = s.bit <= kEast ? s.bit << 2 : s.bit >> 2;
  return (level.array2D[z][x] & s.bit) == 0 && (level.array2D[nz][nx] & opposite) == 0;
}

// Parent cell index of every cell reached from the start, -1 for the start, -2 unreached.
std::vector<int> searchFromStart(const Level& level) {
  // Callers must have passed wellFormed and wholeCellInGrid for the start, since parent[start] is
  // written without a bounds test.
  const int w = level.WIDTH, h = level.HEIGHT;
  std::vector<int> parent(static_cast<size_t>(w * h), -2);
  const int start = static_cast<int>(level.POS_BEGIN.y) * w + static_cast<int>(level.POS_BEGIN.x);
  // The start's -1 differs from the unreached mark, so the search does not enter it again, and it
  // ends the walk back along the parents.
  parent[start] = -1;
  std::deque<int> queue{start};
  while (!queue.empty()) {
    const int c = queue.front();
    queue.pop_front();
    const int x = c % w, z = c / w;
    for (const Step& s : kSteps) {
      if (!passage(level, x, z, s)) continue;
      const int n = (z + s.dz) * w + (x + s.dx);
      // The first visit wins. As the search is breadth-first, the parent links form a shortest
      // path even in a grid that has loops.
      if (parent[n] != -2) continue;
      parent[n] = c;
      queue.push_back(n);
    }
  }
  return parent;
}

}  // namespace

std::vector<int> solutionHintArray(const Level& level) {
  if (!wellFormed(level) || !wholeCellInGrid(level.POS_BEGIN, level) || !wholeCellInGrid(level.POS_END, level))
    return {};
  const int w = level.WIDTH;
  const std::vector<int> parent = searchFromStart(level);
  int c = static_cast<int>(level.POS_END.y) * w + static_cast<int>(level.POS_END.x);
  if (parent[c] == -2) return {};
  std::vector<std::pair<int, int>> cells;
  // Follows the parents from the exit to the start, both included. With a width of 20, cell 45
  // becomes row 2, column 5.
  for (; c != -1; c = parent[c]) cells.emplace_back(c / w, c % w);
  // Pairs compare by row first and then column, the order HintArray uses.
  std::sort(cells.begin(), cells.end());
  std::vector<int> flat;
  flat.reserve(cells.size() * 2);
  for (const auto& rc : cells) {
    flat.push_back(rc.first);
    flat.push_back(rc.second);
  }
  return flat;
}

std::vector<std::string> checkLevelInvariants(const Level& level, int mode, int levelNumber) {
  const ModeLayout* layout = modeLayout(mode);
  if (!layout || !isCatalogueLevel(mode, levelNumber))
    return {"no catalogue level " + std::to_string(mode) + "/" + std::to_string(levelNumber)};
  return checkMazeInvariants(level, *layout, expectedHintLength(mode, levelNumber));
}

std::vector<std::string> checkMazeInvariants(const Level& level, const ModeLayout& layoutRef, int expected) {
  std::vector<std::string> problems;
  const ModeLayout* layout = &layoutRef;
  if (level.WIDTH != layout->width || level.HEIGHT != layout->height)
    problems.push_back("size " + std::to_string(level.WIDTH) + "x" + std::to_string(level.HEIGHT) + ", expected " +
                       std::to_string(layout->width) + "x" + std::to_string(layout->height));
  if (!wellFormed(level)) {
    problems.push_back("array2D does not have HEIGHT rows of WIDTH values");
    return problems;
  }
  const int w = level.WIDTH, h = level.HEIGHT;

  if (level.POS_BEGIN != glm::vec2(layout->beginX, layout->beginY))
    problems.push_back("POS_BEGIN is not " + cellName(layout->beginX, layout->beginY));
  if (level.POS_END != glm::vec2(layout->endX, layout->endY))
    problems.push_back("POS_END is not " + cellName(layout->endX, layout->endY));
  if (!wholeCellInGrid(level.POS_BEGIN, level) || !wholeCellInGrid(level.POS_END, level)) {
    problems.push_back("start or exit is not a cell of the grid");
    // The search below turns both ends into indexes, so checking cannot go on without them. The
    // problems found so far are still returned.
    return problems;
  }
  const int bx = static_cast<int>(level.POS_BEGIN.x), bz = static_cast<int>(level.POS_BEGIN.y);
  const int ex = static_cast<int>(level.POS_END.x), ez = static_cast<int>(level.POS_END.y);

  int passages = 0;
  for (int z = 0; z < h; ++z) {
    for (int x = 0; x < w; ++x) {
      const int v = level.array2D[z][x];
      // The value 15 would wall a cell in completely, so 14 is the highest allowed.
      if (v < 0 || v > 14) problems.push_back("cell " + cellName(x, z) + " has value " + std::to_string(v));
      // Each shared side is compared once, from its western cell here and from its northern cell
      // below.
      if (x + 1 < w && ((v & kEast) != 0) != ((level.array2D[z][x + 1] & kWest) != 0))
        problems.push_back("east side of " + cellName(x, z) + " disagrees with its neighbour");
      if (z + 1 < h && ((v & kSouth) != 0) != ((level.array2D[z + 1][x] & kNorth) != 0))
        problems.push_back("south side of " + cellName(x, z) + " disagrees with its neighbour");
      if (z == 0 && !(v & kNorth)) problems.push_back("north border open at " + cellName(x, z));
      if (z == h - 1 && !(v & kSouth)) problems.push_back("south border open at " + cellName(x, z));
      // The entrance counts as a border opening only when the start is in the first column, and
      // the exit only when it is in the last. That one outer side must then be open while the rest
      // of the border stays closed.
      const bool entrance = x == bx && z == bz && x == 0;
      const bool exit = x == ex && z == ez && x == w - 1;
      if (x == 0 && !entrance && !(v & kWest)) problems.push_back("west border open at " + cellName(x, z));
      if (x == w - 1 && !exit && !(v & kEast)) problems.push_back("east border open at " + cellName(x, z));
      if (entrance && (v & kWest)) problems.push_back("entrance " + cellName(x, z) + " is walled");
      if (exit && (v & kEast)) problems.push_back("exit " + cellName(x, z) + " is walled");
      // Looking only east and south counts each side between two cells once.
      if (passage(level, x, z, kSteps[1])) ++passages;
      if (passage(level, x, z, kSteps[2])) ++passages;
    }
  }

  // A spanning tree has one edge fewer than it has cells: a 20 by 18 grid needs 359. With this
  // count and every cell reachable there are no loops, so the path is unique.
  if (passages != w * h - 1)
    problems.push_back(std::to_string(passages) + " open sides between cells, expected " + std::to_string(w * h - 1));
  const std::vector<int> parent = searchFromStart(level);
  const auto unreached = std::count(parent.begin(), parent.end(), -2);
  if (unreached > 0) problems.push_back(std::to_string(unreached) + " cells cannot be reached from the start");

  // Lengths are in integers, two per path cell; 0 turns off both length checks.
  if (expected > 0 && static_cast<int>(level.HintArray.size()) != expected)
    problems.push_back("HintArray has " + std::to_string(level.HintArray.size()) + " integers, expected " +
                       std::to_string(expected));
  const std::vector<int> path = solutionHintArray(level);
  if (path.empty())
    problems.push_back("the exit cannot be reached from the start");
  else if (expected > 0 && static_cast<int>(path.size()) != expected)
    problems.push_back("the solution path has " + std::to_string(path.size() / 2) + " cells, expected " +
                       std::to_string(expected / 2));
  // An empty path has already been reported above, so the comparison is skipped then.
  if (!path.empty() && level.HintArray != path)
    problems.push_back("HintArray is not the solution path sorted by row then column");
  return problems;
}

}  // namespace corridors
