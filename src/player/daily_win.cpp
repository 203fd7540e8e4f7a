#include "player/daily_win.h"

#include <algorithm>

#include "engine/log.h"
#include "game/attempt.h"
#include "game/daily_maze.h"
#include "game/game_manager.h"
#include "game/score_control.h"

DailyWin winDailyMaze() {
  const int stars = std::max(1, ScoreCOntrol::hintCount->Get());
  const Attempt& attempt = Attempt::current();
  const CalendarDate date = DailyMaze::date();
  DailyWin win = recordDailyWin(date, attempt.timeMs(), attempt.slides(), stars);
  if (GameManager* gm = GameManager::instance) {
    if (!gm->sprBigStart.empty() && gm->starGameOver) {
      const std::size_t pic = std::min(static_cast<std::size_t>(stars), gm->sprBigStart.size()) - 1;
      gm->starGameOver->sprite = gm->sprBigStart[pic];
    }
    if (gm->textGameOver) gm->textGameOver->text = formatCalendarDate(date);
  }
  eng::logInfo("Daily maze " + formatCalendarDate(date) + " solved in " + formatAttemptTime(attempt.timeMs()) +
               ", " + std::to_string(attempt.slides()) + " slides");
  return win;
}
