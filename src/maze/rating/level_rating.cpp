/*
 * Converts a level's rows, start and exit into a slide grid and rates it; the listing makes each
 * level afresh and calls init on it before rating.
 */
#include "maze/rating/level_rating.h"

#include "game/mode_table.h"
#include "maze/levels/level.h"

namespace corridors {

SlideGrid slideGridOf(const Level& l) {
  return SlideGrid::fromRows(l.array2D, static_cast<int>(l.POS_BEGIN.x), static_cast<int>(l.POS_BEGIN.y),
                             static_cast<int>(l.POS_END.x), static_cast<int>(l.POS_END.y));
}

MazeRating rateLevel(const Level& level) { return rateMaze(slideGridOf(level)); }

std::string ratedLevelsText() {
  std::string out;
  for (int m = 0; m < modeCount(); ++m)
    for (int l = 1; l <= levelCount(m); ++l) {
      auto level = Level::initLevel(m, l);
      // A pair for which no level is made gets no line.
      if (!level) continue;
      level->init();
      out += "level " + std::to_string(m) + " " + std::to_string(l) + " " + ratingLine(rateLevel(*level)) + "\n";
    }
  return out;
}

}  // namespace corridors
