#pragma once
// The rules of a win, the same for a built-in level, a daily maze and a given maze: the
// stars the hints held earn, and what the win keeps, in one settings transaction so that
// all of it is kept or none:
//   a level     its mode's completed count (the finished level was the first not yet
//               completed: one more becomes playable), its star (overwriting the earlier
//               one), its best time and fewest slides, its best run; then the selection
//               moves on to the following level;
//   daily maze  the date's result (daily_results.h) and its best run;
//   given maze  nothing.
// Every kind leaves the result the win panel shows in BestResults::lastWin.
#include "game/best_results.h"
#include "game/daily_results.h"
#include "game/run_record.h"

namespace corridors {

enum class WinOf { Level, Daily, Given };

// The attempt that reached the exit.
struct WinAttempt {
  WinOf of = WinOf::Level;
  int timeMs = 0, slides = 0;
  int par = 0;                     // slides of the maze's solution
  const RunRecord* run = nullptr;  // its moves; null: no run is kept
};

struct WinRecord {
  int stars = 1;          // the hints held (ScoreCOntrol::hintCount), at least 1
  int level = 0;          // a level: the one finished
  bool unlocked = false;  // a level: its mode's completed count went up
  WinResult result;       // as BestResults::lastWin holds it
  DailyWin daily;         // a daily maze: the date's result as stored
};

// A level's win reads and advances ScoreCOntrol's selection (mcurrentMode, mcurrentLevel
// and the bound level and levelArray); a daily maze's is DailyMaze::date()'s.
WinRecord recordWin(const WinAttempt& attempt);

}  // namespace corridors
