#pragma once
// Results of the daily mazes, kept per date in the settings store as integers:
//   "DAILY_TIME" + YYYYMMDD    best time in milliseconds (0: none yet)
//   "DAILY_SLIDES" + YYYYMMDD  fewest slides (0: none yet)
//   "DAILY_STARS" + YYYYMMDD   stars of the latest win, by hints as for a level (0: never won)
//   "DAILY_DAYS"               number of dates whose daily maze was won
// e.g. DAILY_TIME20261225: the date in decimal after the base key, as a star array's
// element number follows its base key. The built-in levels' keys are never touched.
#include <string>

#include "game/calendar_date.h"

namespace corridors {

struct DailyResult {
  int timeMs = 0;
  int slides = 0;
  int stars = 0;
  bool won() const { return stars > 0; }
};

struct DailyWin {
  DailyResult best;  // as stored after the win
  bool newBestTime = false;
  bool newBestSlides = false;
  bool firstWin = false;  // the date was never won before: one more day played
};

std::string dailyKey(const char* base, const CalendarDate& date);

// What is stored for the date; values the store should not hold (negative) read as none.
DailyResult loadDailyResult(const CalendarDate& date);
// Stores a win of the date's maze in one batch: a better time or fewer slides replace the
// stored ones, the stars are replaced, and the date's first win adds a day played.
DailyWin recordDailyWin(const CalendarDate& date, int timeMs, int slides, int stars);
int dailyDaysPlayed();

}  // namespace corridors
