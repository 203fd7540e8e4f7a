#pragma once
// How hard a maze is, measured: simple simulated players look for the exit by sliding
// and their slides are compared with par.
//
//   runs:    a right-hand and a left-hand wall follower, and kExplorerRuns depth-first
//            explorers (each tries the ways out of a stop in its own seeded order, slides
//            only to stops it has not seen, and when a stop has nothing new goes back by
//            the fewest slides to the latest stop that still has)
//   rating = (slides of all runs / runs) / par, in tenths, rounded half up
//
// A run that has not found the exit after kRunSlideLimit slides per cell counts that
// limit. Integer arithmetic only: the same maze rates the same everywhere.
#include <string>

#include "maze/rating/slide_grid.h"

namespace corridors {

constexpr int kExplorerRuns = 6;
constexpr int kRatingRuns = 2 + kExplorerRuns;
constexpr int kRunSlideLimit = 4;

struct MazeRating {
  bool solvable = false;
  int par = 0;
  int decisions = 0;
  int tenths = 0;        // 10 = the players find the exit in par
  long long slides = 0;  // of all runs together
};

MazeRating rateMaze(const SlideGrid& grid);

// "2.4"
std::string ratingNumber(int tenths);
// "Easy", "Medium", "Hard" or "Very hard".
const char* ratingWords(int tenths);
// "rating: R par: P decisions: D"
std::string ratingLine(const MazeRating& rating);

}  // namespace corridors
