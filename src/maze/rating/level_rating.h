#pragma once
// Ratings of levels for the command line (`corridors levels --lab`, `--rate`).
#include <string>

#include "maze/rating/maze_rating.h"

namespace corridors {

class Level;

SlideGrid slideGridOf(const Level& level);
MazeRating rateLevel(const Level& level);

// One line per built-in level, in mode then level order: "level MODE LEVEL " and the rating line.
std::string ratedLevelsText();

}  // namespace corridors
