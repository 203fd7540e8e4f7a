/*
 * Marks a daily maze as running by giving the date slot a value. select() also moves the shared
 * mode and level, which leave() does not put back.
 */
#include "game/daily_maze.h"

#include "engine/engine.h"
#include "game/mode_table.h"
#include "game/score_control.h"

namespace corridors {

void DailyMaze::select(const CalendarDate& date) {
  date_ = date;
  ScoreCOntrol::mcurrentMode = dailyMode();
  ScoreCOntrol::mcurrentLevel = kDailyLevel;
}

void DailyMaze::leave() { date_.get().reset(); }

CalendarDate DailyMaze::today() { return utcDateOf(eng::services().unixTime()); }

nlohmann::json dailyState() {
  if (!DailyMaze::active()) return nullptr;
  return {{"date", formatCalendarDate(DailyMaze::date())}};
}

}  // namespace corridors
