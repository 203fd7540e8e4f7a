#pragma once
// A maze as a spanning tree over the grid's cells: grown at random, then
// reshaped by wall swaps until the start-to-exit path has the wanted length.
#include <cstdint>
#include <vector>

namespace corridors {

class SplitMixRandom;

struct MazeStats {
  int deadEnds = 0;             // cells with one open side, start and exit excepted
  int deadEndCells = 0;         // cells on the corridors that lead into dead ends
  int pathChoices = 0;          // side branches that leave the solution path
  int largestSideBranch = 0;    // cells of the biggest tree hanging off the path
  int sideBranchDepth = 0;      // summed over side branches: steps from the path to the farthest cell
  int deepSideBranches = 0;     // side branches reaching 5 or more cells away from the path
  int shallowSideBranches = 0;  // side branches reaching at most 2 cells away
  int shortStubs = 0;           // dead-end corridors of one or two cells
  int longestDeadEnd = 0;       // cells of the longest dead-end corridor
};

class MazeTree {
 public:
  MazeTree(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  int cellCount() const { return width_ * height_; }
  int cell(int x, int z) const { return z * width_ + x; }

  // Direction 0 North, 1 East, 2 South, 3 West; -1 when the step leaves the grid.
  int neighbour(int cell, int dir) const;
  bool isOpen(int cell, int dir) const { return (open_[cell] >> dir) & 1; }
  int degree(int cell) const;

  // Grows a spanning tree: a growing-tree walk that continues from the newest
  // cell with probability newestPerMille / 1000 and from a random live cell otherwise.
  void grow(SplitMixRandom& rng, int newestPerMille);
  // The same walk, but a cell's next step keeps the way it was entered with probability
  // straightPercent / 100 and turns otherwise (when it can): 0 winds, 100 runs straight.
  void growRuns(SplitMixRandom& rng, int newestPerMille, int straightPercent);
  // Opens one more side of loopPercent of the dead ends (rounded), chosen at random:
  // each opening joins a dead end to a neighbour, making a loop.
  void openDeadEnds(SplitMixRandom& rng, int loopPercent);

  // Cells from one cell to another along the tree, both included.
  std::vector<int> path(int from, int to) const;
  // That path as a level's hint array: (row, column) pairs sorted by row, then column.
  std::vector<int> hintArray(int from, int to) const;

  // Swaps walls (close one side of the path, open another side that joins the two
  // halves again) until the path has targetCells cells. False if it gives up after
  // maxSteps tries.
  bool reshapePath(int start, int exit, int targetCells, SplitMixRandom& rng, int maxSteps = 20000);

  MazeStats stats(int start, int exit) const;

  // Takes the open sides between cells from wall masks given by row (bit set = wall).
  void loadWallMasks(const std::vector<std::vector<int>>& rows);

  // Wall masks by row, bit set = wall, with the entrance west of start and the exit east of exit.
  std::vector<std::vector<int>> wallMasks(int start, int exit) const;

 private:
  void setOpen(int cell, int dir, bool open);
  std::vector<int> distancesFrom(int origin, int cutA, int cutB) const;

  int width_;
  int height_;
  std::vector<uint8_t> open_;  // bit d set: the side towards direction d is open
};

}  // namespace corridors
