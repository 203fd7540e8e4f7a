#pragma once
// The daily maze: one maze per calendar day, the same for every player, grown while the
// game runs by the generator that made the built-in levels. Normal's size, start and
// exit; the solution path's length changes from day to day within Normal's range.
#include <string>

#include "game/calendar_date.h"
#include "game/daily_maze.h"
#include "game/mode_table.h"
#include "maze/generator/maze_generator.h"
#include "maze/levels/level.h"

namespace corridors {

// Fewer attempts than a built-in level's 48: the maze must be ready within a frame.
constexpr int kDailyAttempts = 4;

// The maze of that day; the same on every platform.
GeneratedMaze generateDailyMaze(const CalendarDate& date);

class DailyLevel final : public Level {
 public:
  explicit DailyLevel(const CalendarDate& date) : date_(date) {}
  // Grows the day's maze and fills every field from it.
  void init() override;
  const CalendarDate& date() const { return date_; }

 private:
  CalendarDate date_;
};

// `corridors levels --daily`: the day's maze in the level dump format, as dailyMode(), level 0.
std::string dumpDailyLevel(const CalendarDate& date);

}  // namespace corridors
