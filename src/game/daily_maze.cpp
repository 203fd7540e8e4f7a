/*
 * Selects and ends the daily maze and reports it for the state output. The date itself is the
 * active flag: select sets it along with the mode and level, while leave clears it and does not
 * touch those two.
 */
#include "game/daily_maze.h"

#include "engine/engine.h"
#include "game/given_maze.h"
#include "game/mode_table.h"
#include "game/score_control.h"

namespace corridors {

void DailyMaze::select(const CalendarDate& date) {
  GivenMaze::leave();
  date_ = date;
  ScoreCOntrol::mcurrentMode = dailyMode();
  ScoreCOntrol::mcurrentLevel = kDailyLevel;
}

// Back to the built-in levels from a given maze too.
void DailyMaze::leave() {
  date_.get().reset();
  GivenMaze::leave();
}

CalendarDate DailyMaze::today() { return utcDateOf(eng::services().unixTime()); }

nlohmann::json dailyState() {
  if (!DailyMaze::active()) return nullptr;
  return {{"date", formatCalendarDate(DailyMaze::date())}};
}

}  // namespace corridors
