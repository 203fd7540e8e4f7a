#pragma once
// The win of a daily maze: its result goes under the date's keys, the win panel shows
// the date, the stars and the attempt's result against the maze's par (slides of its
// solution), and the built-in levels' progress, unlocking and selection stay as they were.
#include "game/daily_results.h"
#include "game/play_panels.h"

namespace corridors {

DailyWin winDailyMaze(int par, PlayPanels* panels);

}  // namespace corridors
