/*
 * Moves over a grid of wall masks and finds the route with the fewest slides. fromRows flattens
 * the rows or returns an empty grid, step crosses one cell side, slideEnd repeats it until the
 * slide rule stops it, and bestSlideRoute searches breadth-first over the stops that slideEnd
 * gives.
 */
#include "maze/rating/slide_grid.h"

#include <algorithm>
#include <deque>

namespace corridors {

namespace {

// Indexed by direction; north lowers z, so row 0 is the northern edge.
constexpr int kDx[4] = {0, 1, 0, -1};
constexpr int kDz[4] = {-1, 0, 1, 0};

}  // namespace

SlideGrid SlideGrid::fromRows(const std::vector<std::vector<int>>& rows, int beginX, int beginY, int endX, int endY) {
  SlideGrid g;
  const int h = static_cast<int>(rows.size());
  const int w = h > 0 ? static_cast<int>(rows[0].size()) : 0;
  if (w == 0) return g;
  for (const auto& row : rows)
    if (static_cast<int>(row.size()) != w) return g;
  auto inside = [&](int x, int z) { return x >= 0 && z >= 0 && x < w && z < h; };
  if (!inside(beginX, beginY) || !inside(endX, endY)) return g;
  g.width = w;
  g.height = h;
  g.masks.reserve(static_cast<std::size_t>(w * h));
  for (const auto& row : rows)
    for (int v : row) g.masks.push_back(v & 15);
  g.begin = beginY * w + beginX;
  g.end = endY * w + endX;
  return g;
}

int SlideGrid::step(int cell, int dir) const {
  const int x = cell % width + kDx[dir], z = cell / width + kDz[dir];
  // Only the wall bit of the cell being left counts, not the neighbour's.
  if (x < 0 || z < 0 || x >= width || z >= height || !open(cell, dir)) return -1;
  return z * width + x;
}

int SlideGrid::slideEnd(int cell, int dir) const {
  int at = cell;
  for (;;) {
    const int next = step(at, dir);
    if (next < 0) return at;
    at = next;
    // Side openings are tested after a move, so those of the starting cell never hold it back: in
    // a row of five with a side way at 2, a slide from 0 stops at 2 and the next one at 4.
    const bool across = (dir == 1 || dir == 3) ? open(at, 0) || open(at, 2) : open(at, 1) || open(at, 3);
    if (across) return at;
  }
}

SlideRoute bestSlideRoute(const SlideGrid& g) {
  SlideRoute route;
  if (g.cellCount() == 0) return route;
  // -2 marks a stop not reached yet and -1 the start, which ends the walk back from the exit.
  std::vector<int> cameFrom(static_cast<std::size_t>(g.cellCount()), -2);
  cameFrom[static_cast<std::size_t>(g.begin)] = -1;
  std::deque<int> queue{g.begin};
  while (!queue.empty() && cameFrom[static_cast<std::size_t>(g.end)] == -2) {
    const int c = queue.front();
    queue.pop_front();
    for (int d = 0; d < 4; ++d) {
      const int to = g.slideEnd(c, d);
      if (cameFrom[static_cast<std::size_t>(to)] != -2) continue;
      cameFrom[static_cast<std::size_t>(to)] = c;
      queue.push_back(to);
    }
  }
  if (cameFrom[static_cast<std::size_t>(g.end)] == -2) return route;
  for (int c = g.end; c != -1; c = cameFrom[static_cast<std::size_t>(c)]) route.stops.push_back(c);
  std::reverse(route.stops.begin(), route.stops.end());
  route.solvable = true;
  route.par = static_cast<int>(route.stops.size()) - 1;
  for (std::size_t i = 0; i + 1 < route.stops.size(); ++i) {
    const int at = route.stops[i], back = i > 0 ? route.stops[i - 1] : -1;
    int ways = 0;
    for (int d = 0; d < 4; ++d) {
      const int to = g.slideEnd(at, d);
      if (to != at && to != back) ++ways;
    }
    if (ways > 1) ++route.decisions;
  }
  return route;
}

}  // namespace corridors
