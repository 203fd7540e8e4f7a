/*
 * Stores a maze as one byte of open-side bits per cell, and grows, edits, measures and exports it.
 * A new object has every side closed; grow and growRuns carve a single connected tree into it,
 * while loadWallMasks takes the open sides from existing masks. path and distancesFrom are
 * breadth-first walks over the open sides, and reshaping, hints and statistics build on them.
 * reshapePath needs a tree without loops, so openDeadEnds must not come before it.
 */
#include "maze/generator/maze_tree.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <utility>

#include "maze/generator/split_mix_random.h"

namespace corridors {

namespace {

// Steps by direction number: column here, row in kDz. Rows count southward, so North is -1.
constexpr int kDx[4] = {0, 1, 0, -1};
constexpr int kDz[4] = {-1, 0, 1, 0};

// Directions run clockwise, so the opposite lies two further on: West 3 gives 5 % 4 = 1, East.
int opposite(int dir) { return (dir + 2) % 4; }

}  // namespace

MazeTree::MazeTree(int width, int height)
    : width_(width), height_(height), open_(static_cast<size_t>(width * height), 0) {}

int MazeTree::neighbour(int c, int dir) const {
  // Column and row are checked separately because a cell number alone would wrap between rows: at
  // width 10, West of cell 10 is column -1 of row 1, which cell() would turn into 9, the end of
  // the row above.
  const int x = c % width_ + kDx[dir], z = c / width_ + kDz[dir];
  if (x < 0 || z < 0 || x >= width_ || z >= height_) return -1;
  return cell(x, z);
}

int MazeTree::degree(int c) const {
  int n = 0;
  for (int d = 0; d < 4; ++d) n += isOpen(c, d);
  return n;
}

// Both cells store their shared side, so the two bits must change together or walks would differ
// by direction. The neighbour must exist: a -1 from the grid's edge would index outside the array.
void MazeTree::setOpen(int c, int dir, bool open) {
  const int n = neighbour(c, dir);
  const auto bit = static_cast<uint8_t>(1u << dir), back = static_cast<uint8_t>(1u << opposite(dir));
  if (open) {
    open_[c] |= bit;
    open_[n] |= back;
  } else {
    open_[c] &= static_cast<uint8_t>(~bit);
    open_[n] &= static_cast<uint8_t>(~back);
  }
}

void MazeTree::grow(SplitMixRandom& rng, int newestPerMille) {
  open_.assign(open_.size(), 0);
  std::vector<char> visited(open_.size(), 0);
  std::vector<int> live;
  const int first = rng.below(cellCount());
  visited[first] = 1;
  live.push_back(first);
  while (!live.empty()) {
    const int size = static_cast<int>(live.size());
    // Draws run from 0 to 999, so a setting of 1000 picks the newest cell each time, which is pure
    // depth-first growth.
    const int index = rng.below(1000) < newestPerMille ? size - 1 : rng.below(size);
    const int c = live[index];
    int dirs[4];
    int count = 0;
    for (int d = 0; d < 4; ++d) {
      const int n = neighbour(c, d);
      if (n >= 0 && !visited[n]) dirs[count++] = d;
    }
    // Visited marks are never cleared, so a cell without free neighbours stays that way and can be
    // retired. Each pass either visits a new cell or removes a live one, which is why the loop
    // ends.
    if (count == 0) {
      // Erase, not swap-remove: the order of the live cells is what "newest" means.
      live.erase(live.begin() + index);
      continue;
    }
    const int d = dirs[rng.below(count)];
    const int n = neighbour(c, d);
    setOpen(c, d, true);
    visited[n] = 1;
    live.push_back(n);
  }
}

void MazeTree::growRuns(SplitMixRandom& rng, int newestPerMille, int straightPercent) {
  open_.assign(open_.size(), 0);
  std::vector<char> visited(open_.size(), 0);
  // The first cell keeps -1, which matches no direction, so its own step is picked among the
  // turns.
  std::vector<signed char> entered(open_.size(), -1);  // direction of the step into the cell
  std::vector<int> live;
  const int first = rng.below(cellCount());
  visited[first] = 1;
  live.push_back(first);
  while (!live.empty()) {
    const int size = static_cast<int>(live.size());
    const int index = rng.below(1000) < newestPerMille ? size - 1 : rng.below(size);
    const int c = live[index];
    int turns[4];
    int turnCount = 0;
    bool ahead = false;
    for (int d = 0; d < 4; ++d) {
      const int n = neighbour(c, d);
      if (n < 0 || visited[n]) continue;
      if (d == entered[c])
        ahead = true;
      else
        turns[turnCount++] = d;
    }
    if (!ahead && turnCount == 0) {
      live.erase(live.begin() + index);
      continue;
    }
    int d;
    // The turn branch is reached only with at least one turn to choose from, so below() does not
    // get 0. With both choices open, 100 passes for each draw of 0 to 99 and 0 for none.
    if (ahead && (turnCount == 0 || rng.below(100) < straightPercent))
      d = entered[c];
    else
      d = turns[rng.below(turnCount)];
    const int n = neighbour(c, d);
    setOpen(c, d, true);
    visited[n] = 1;
    entered[n] = static_cast<signed char>(d);
    live.push_back(n);
  }
}

void MazeTree::openDeadEnds(SplitMixRandom& rng, int loopPercent) {
  std::vector<int> ends;
  for (int c = 0; c < cellCount(); ++c)
    if (degree(c) == 1) ends.push_back(c);
  // A Fisher-Yates shuffle on the generator's own numbers, so the order of dead ends follows from
  // the seed and not from the standard library.
  for (int i = static_cast<int>(ends.size()) - 1; i > 0; --i) std::swap(ends[i], ends[rng.below(i + 1)]);
  // Adding 50 rounds to the nearest whole number: 7 dead ends at 50 percent give 400 / 100 = 4, at
  // 30 percent 260 / 100 = 2.
  const int wanted = (static_cast<int>(ends.size()) * loopPercent + 50) / 100;
  int opened = 0;
  for (int c : ends) {
    if (opened == wanted) break;
    if (degree(c) != 1) continue;  // an earlier opening reached it
    int dirs[4];
    int count = 0;
    for (int d = 0; d < 4; ++d)
      if (!isOpen(c, d) && neighbour(c, d) >= 0) dirs[count++] = d;
    // The end cell of a grid one cell wide has no second neighbour to open; it is passed over
    // without counting towards the wanted number.
    if (count == 0) continue;
    setOpen(c, dirs[rng.below(count)], true);
    ++opened;
  }
}

// Treats the side between cutA and cutB as closed, in both directions, without changing the maze.
// Cells that stay at -1 were not reached, which reshapePath reads as lying in the other half.
std::vector<int> MazeTree::distancesFrom(int origin, int cutA, int cutB) const {
  std::vector<int> dist(open_.size(), -1);
  dist[origin] = 0;
  std::deque<int> queue{origin};
  while (!queue.empty()) {
    const int c = queue.front();
    queue.pop_front();
    for (int d = 0; d < 4; ++d) {
      if (!isOpen(c, d)) continue;
      const int n = neighbour(c, d);
      if ((c == cutA && n == cutB) || (c == cutB && n == cutA) || dist[n] >= 0) continue;
      dist[n] = dist[c] + 1;
      queue.push_back(n);
    }
  }
  return dist;
}

std::vector<int> MazeTree::path(int from, int to) const {
  // -2 means not reached yet and -1 marks the origin, which ends the walk back from the target.
  std::vector<int> parent(open_.size(), -2);
  parent[from] = -1;
  std::deque<int> queue{from};
  while (!queue.empty() && parent[to] == -2) {
    const int c = queue.front();
    queue.pop_front();
    for (int d = 0; d < 4; ++d) {
      if (!isOpen(c, d)) continue;
      const int n = neighbour(c, d);
      if (parent[n] != -2) continue;
      parent[n] = c;
      queue.push_back(n);
    }
  }
  std::vector<int> cells;
  // An empty result tells the caller that no open way joins the two cells.
  if (parent[to] == -2) return cells;
  for (int c = to; c != -1; c = parent[c]) cells.push_back(c);
  return std::vector<int>(cells.rbegin(), cells.rend());
}

bool MazeTree::reshapePath(int start, int exit, int targetCells, SplitMixRandom& rng, int maxSteps) {
  for (int attempt = 0; attempt < maxSteps; ++attempt) {
    const std::vector<int> p = path(start, exit);
    const int length = static_cast<int>(p.size());
    if (length == targetCells) return true;
    const int miss = std::abs(length - targetCells);

    // Closing one side of the path splits the tree into the start's half and the exit's half.
    const int k = rng.below(length - 1);
    const int u = p[k], v = p[k + 1];
    const std::vector<int> fromStart = distancesFrom(start, u, v);
    const std::vector<int> fromExit = distancesFrom(exit, u, v);
    std::vector<std::pair<int, int>> better;  // (cell in the start's half, direction)
    for (int a = 0; a < cellCount(); ++a) {
      if (fromStart[a] < 0) continue;
      for (int d = 0; d < 4; ++d) {
        const int b = neighbour(a, d);
        if (b < 0 || fromExit[b] < 0 || (a == u && b == v)) continue;
        // Distances count steps, so each half adds one cell more than its distance: 4 steps to one
        // side and 6 to the other make 5 + 7 = 12 cells.
        const int newLength = fromStart[a] + fromExit[b] + 2;
        // Only swaps that bring the length strictly closer are kept, so the miss shrinks with each
        // swap made.
        if (std::abs(newLength - targetCells) < miss) better.emplace_back(a, d);
      }
    }
    // No side helps for this cut; the next try draws another one, and this one still counts
    // towards maxSteps.
    if (better.empty()) continue;
    const auto [a, d] = better[static_cast<size_t>(rng.below(static_cast<int>(better.size())))];
    int cut = 0;
    while (neighbour(u, cut) != v) ++cut;
    // The new side joins a cell of the start's half to one of the exit's half, so after both calls
    // the maze is again one tree with the same number of open sides.
    setOpen(u, cut, false);
    setOpen(a, d, true);
  }
  return false;
}

std::vector<int> MazeTree::hintArray(int from, int to) const {
  std::vector<std::pair<int, int>> cells;
  for (int c : path(from, to)) cells.emplace_back(c / width_, c % width_);
  std::sort(cells.begin(), cells.end());
  std::vector<int> flat;
  for (const auto& rc : cells) {
    flat.push_back(rc.first);
    flat.push_back(rc.second);
  }
  return flat;
}

MazeStats MazeTree::stats(int start, int exit) const {
  MazeStats s;
  const std::vector<int> p = path(start, exit);
  std::vector<char> onPath(open_.size(), 0);
  for (int c : p) onPath[c] = 1;

  for (int c = 0; c < cellCount(); ++c) {
    if (degree(c) != 1 || c == start || c == exit) continue;
    ++s.deadEnds;
    int length = 0, previous = -1, current = c;
    // Walks from the dead end until it meets the solution path or a junction, neither of which is
    // counted. The first cell has degree 1 and needs its own exception to get past the corridor
    // test.
    while (!onPath[current] && (current == c || degree(current) == 2)) {
      ++length;
      int next = -1;
      for (int d = 0; d < 4; ++d) {
        const int n = isOpen(current, d) ? neighbour(current, d) : -1;
        if (n >= 0 && n != previous) next = n;
      }
      previous = current;
      current = next;
    }
    s.deadEndCells += length;
    if (length <= 2) ++s.shortStubs;
    if (length > s.longestDeadEnd) s.longestDeadEnd = length;
  }

  // Starting with the path marked as seen keeps each flood inside its own branch, and the marks it
  // leaves stop that branch from being counted again.
  std::vector<char> seen(onPath);
  for (int c : p) {
    for (int d = 0; d < 4; ++d) {
      if (!isOpen(c, d)) continue;
      const int n = neighbour(c, d);
      if (seen[n]) continue;
      ++s.pathChoices;
      int size = 0, depth = 0;
      std::deque<std::pair<int, int>> queue{{n, 1}};
      seen[n] = 1;
      while (!queue.empty()) {
        const auto [q, away] = queue.front();
        queue.pop_front();
        ++size;
        if (away > depth) depth = away;
        for (int e = 0; e < 4; ++e) {
          if (!isOpen(q, e)) continue;
          const int m = neighbour(q, e);
          if (seen[m]) continue;
          seen[m] = 1;
          queue.emplace_back(m, away + 1);
        }
      }
      if (size > s.largestSideBranch) s.largestSideBranch = size;
      s.sideBranchDepth += depth;
      // A branch 3 or 4 cells deep counts as neither deep nor shallow.
      if (depth >= 5) ++s.deepSideBranches;
      if (depth <= 2) ++s.shallowSideBranches;
    }
  }
  return s;
}

std::vector<std::vector<int>> MazeTree::wallMasks(int start, int exit) const {
  std::vector<std::vector<int>> rows(static_cast<size_t>(height_), std::vector<int>(static_cast<size_t>(width_)));
  // Walls are the inverse of the open bits, cut to four: a cell open only to the East holds 2 and
  // gives 13, walls North, South and West.
  for (int z = 0; z < height_; ++z)
    for (int x = 0; x < width_; ++x) rows[z][x] = ~open_[cell(x, z)] & 15;
  // The two outer gaps exist only in the exported masks; in the tree no side leads off the grid,
  // so walks cannot leave it.
  rows[start / width_][start % width_] &= ~8;  // entrance
  rows[exit / width_][exit % width_] &= ~2;    // exit
  return rows;
}

// Gaps in the outer wall are dropped, since path and the other walks would follow them to cell -1.
// Each mask sets just its own cell's bit, so the masks of two neighbours must agree on their
// shared side.
void MazeTree::loadWallMasks(const std::vector<std::vector<int>>& rows) {
  open_.assign(open_.size(), 0);
  for (int z = 0; z < height_; ++z)
    for (int x = 0; x < width_; ++x)
      for (int d = 0; d < 4; ++d)
        if (!(rows[z][x] & (1 << d)) && neighbour(cell(x, z), d) >= 0)
          open_[cell(x, z)] |= static_cast<uint8_t>(1u << d);
}

}  // namespace corridors
