/*
 * Holds the one maze that is played from its walls, and picks the mode whose look it borrows.
 */
#include "game/given_maze.h"

#include <cstdlib>

#include "game/daily_maze.h"
#include "game/mode_table.h"
#include "game/score_control.h"

namespace corridors {

void GivenMaze::select(const GivenMazeData& maze) {
  // Comes first because it also calls GivenMaze::leave, which would wipe the new maze if that were
  // already set.
  DailyMaze::leave();
  Selected& s = maze_.get();
  s.active = true;
  s.maze = maze;
  ScoreCOntrol::mcurrentMode = nearestMode(maze.width(), maze.height());
  ScoreCOntrol::mcurrentLevel = kDailyLevel;
}

void GivenMaze::leave() {
  Selected& s = maze_.get();
  s.active = false;
  s.maze = GivenMazeData();
}

int nearestMode(int width, int height) {
  int best = 0, bestGap = -1;
  for (int mode = 0; mode < modeCount(); ++mode) {
    const ModeLayout& l = modeAt(mode)->layout;
    // Compares cell counts, not shapes: 4 x 9 and 6 x 6 are equally near. On a tie the lower mode
    // stays.
    const int gap = std::abs(l.width * l.height - width * height);
    if (bestGap < 0 || gap < bestGap) {
      best = mode;
      bestGap = gap;
    }
  }
  return best;
}

}  // namespace corridors
