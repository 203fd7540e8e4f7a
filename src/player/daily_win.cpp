/*
 * Records the attempt and run that checkWin has just finished as a daily win, then shows and logs
 * the result.
 */
#include "player/daily_win.h"

#include "engine/log.h"
#include "game/attempt.h"
#include "game/daily_maze.h"
#include "game/play_panels.h"
#include "game/run_record.h"
#include "game/win_rules.h"

namespace corridors {

DailyWin winDailyMaze(int par, PlayPanels* panels) {
  const Attempt& attempt = Attempt::current();
  const CalendarDate date = DailyMaze::date();
  const WinRecord win =
      recordWin({WinOf::Daily, attempt.timeMs(), attempt.slides(), par, &RunRecorder::current().record()});
  // The win is already recorded here, so a null panel loses only the display, and the caller still
  // gets the daily result.
  if (panels) panels->showWinResult(win.stars, formatDayAndMonth(date));
  eng::logInfo("Daily maze " + formatCalendarDate(date) + " solved in " + formatAttemptTime(attempt.timeMs()) + ", " +
               std::to_string(attempt.slides()) + " slides");
  return win.daily;
}

}  // namespace corridors
