#include "player/daily_win.h"

#include <algorithm>

#include "engine/log.h"
#include "game/attempt.h"
#include "game/best_results.h"
#include "game/daily_maze.h"
#include "game/play_panels.h"
#include "game/score_control.h"

namespace corridors {

DailyWin winDailyMaze(int par) {
  const int stars = std::max(1, ScoreCOntrol::hintCount->Get());
  const Attempt& attempt = Attempt::current();
  const CalendarDate date = DailyMaze::date();
  // A win takes some time and at least one slide; 0 would read as "none yet".
  const int timeMs = std::max(attempt.timeMs(), 1), slides = std::max(attempt.slides(), 1);
  const DailyResult before = loadDailyResult(date);
  DailyWin win = recordDailyWin(date, timeMs, slides, stars);
  // The win panel's result line reads the latest win, a level's or a daily maze's.
  WinResult& shown = BestResults::lastWin;
  shown = WinResult{};
  shown.timeMs = timeMs;
  shown.slides = slides;
  shown.par = std::max(par, 0);
  shown.newBestTime = win.newBestTime;
  shown.newBestSlides = win.newBestSlides;
  if (before.won()) {
    shown.previousTimeMs = before.timeMs;
    shown.previousSlides = before.slides;
  }
  if (PlayPanels* panels = PlayPanels::instance) panels->showWinResult(stars, formatDayAndMonth(date));
  eng::logInfo("Daily maze " + formatCalendarDate(date) + " solved in " + formatAttemptTime(attempt.timeMs()) + ", " +
               std::to_string(attempt.slides()) + " slides");
  return win;
}

}  // namespace corridors
