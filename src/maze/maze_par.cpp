/*
 * Computes par by finding a path through the open sides with a breadth-first search, then
 * replaying it with the maze's own slide rule. Each slide must end on a later cell of that path,
 * and the number of slides is the result.
 */
#include "maze/maze_par.h"

#include <deque>
#include <vector>

#include "maze/maze.h"
#include "maze/maze_cell.h"

namespace corridors {

namespace {

constexpr MazeDirection kDirections[4] = {MazeDirection::North, MazeDirection::East, MazeDirection::South,
                                          MazeDirection::West};

// One step as movement takes it (North decreases the row); the direction table of
// MazeDirections follows another convention.
IntVector2 step(MazeDirection d) {
  switch (d) {
    case MazeDirection::North: return {0, -1};
    case MazeDirection::East: return {1, 0};
    case MazeDirection::South: return {0, 1};
    case MazeDirection::West: return {-1, 0};
    default: return {0, 0};
  }
}

// The cells from the start to the exit, in walking order; empty when there is no way.
std::vector<IntVector2> walkingPath(const Maze& maze, IntVector2 start, IntVector2 end) {
  const int w = maze.size.x, h = maze.size.z;
  if (!maze.ContainsCoordinates(start) || !maze.ContainsCoordinates(end)) return {};
  // Holds each cell's predecessor by index: -2 means not reached, -1 marks the start.
  std::vector<int> parent(static_cast<std::size_t>(w * h), -2);
  // Row by row: with w = 5, cell (3, 2) is 2 * 5 + 3 = 13, and 13 % 5 and 13 / 5 give it back.
  auto index = [w](IntVector2 c) { return c.z * w + c.x; };
  parent[static_cast<std::size_t>(index(start))] = -1;
  std::deque<IntVector2> queue{start};
  while (!queue.empty()) {
    const IntVector2 c = queue.front();
    queue.pop_front();
    if (c == end) break;
    const MazeCell* cell = maze.GetCell(c);
    for (MazeDirection d : kDirections) {
      const IntVector2 n = c + step(d);
      if (!maze.ContainsCoordinates(n) || !maze.checkMoveDirection(cell, d)) continue;
      int& p = parent[static_cast<std::size_t>(index(n))];
      // Keeping the first arrival makes the path a shortest one and stops loops in the maze from
      // queuing cells again.
      if (p != -2) continue;
      p = index(c);
      queue.push_back(n);
    }
  }
  if (parent[static_cast<std::size_t>(index(end))] == -2) return {};
  std::vector<IntVector2> path;
  // The predecessors lead from the exit back to the start, so each cell goes in at the front.
  for (int i = index(end); i != -1; i = parent[static_cast<std::size_t>(i)]) path.emplace(path.begin(), i % w, i / w);
  return path;
}

MazeDirection stepDirection(IntVector2 from, IntVector2 to) {
  for (MazeDirection d : kDirections)
    if (from + step(d) == to) return d;
  return MazeDirection::None;
}

}  // namespace

int solutionSlides(const Maze& maze) {
  const IntVector2 start(static_cast<int>(maze.coordinateBegin.x), static_cast<int>(maze.coordinateBegin.y));
  const IntVector2 end(static_cast<int>(maze.coordinateEnd.x), static_cast<int>(maze.coordinateEnd.y));
  const std::vector<IntVector2> path = walkingPath(maze, start, end);
  // A start that is also the exit gives a path of one cell, which yields 0 as well, since the loop
  // never runs.
  if (path.empty()) return 0;
  int slides = 0;
  std::size_t i = 0;
  while (i + 1 < path.size()) {
    MazeCell* stop = maze.getLongNextMazeCell(maze.GetCell(path[i]), stepDirection(path[i], path[i + 1]));
    // Searching from i + 1 makes every counted slide advance. On a path of 7 cells with stops at
    // indices 3 and 6, the result is 2.
    std::size_t j = i + 1;
    while (j < path.size() && (!stop || path[j] != stop->coordinates)) ++j;
    if (j == path.size()) return 0;  // a slide that leaves the path: not a maze movement can solve
    ++slides;
    i = j;
  }
  return slides;
}

}  // namespace corridors
