/*
 * Reads and writes one date's time, slides and stars under keys built by dailyKey().
 * recordDailyWin() improves the first two separately and replaces the stars, which also serve as
 * the mark that the date was won.
 */
#include "game/daily_results.h"

#include <algorithm>

#include "engine/settings_store.h"
#include "game/super_int.h"

namespace corridors {

namespace {

constexpr const char* kTime = "DAILY_TIME";
constexpr const char* kSlides = "DAILY_SLIDES";
constexpr const char* kStars = "DAILY_STARS";
constexpr const char* kDays = "DAILY_DAYS";

// A smaller positive value is better; 0 or less is none yet.
bool improve(SuperInt& stored, int value) {
  if (value <= 0 || (stored.Get() > 0 && stored.Get() <= value)) return false;
  stored.SetAndSave(value);
  return true;
}

}  // namespace

std::string dailyKey(const char* base, const CalendarDate& date) { return base + std::to_string(dateNumber(date)); }

DailyResult loadDailyResult(const CalendarDate& date) {
  DailyResult r;
  r.timeMs = std::max(0, SuperInt(0, dailyKey(kTime, date)).Get());
  r.slides = std::max(0, SuperInt(0, dailyKey(kSlides, date)).Get());
  r.stars = std::max(0, SuperInt(0, dailyKey(kStars, date)).Get());
  return r;
}

DailyWin recordDailyWin(const CalendarDate& date, int timeMs, int slides, int stars) {
  // Declared first so that it spans all the writes below.
  eng::SettingsBatch batch;
  SuperInt time(0, dailyKey(kTime, date));
  SuperInt fewest(0, dailyKey(kSlides, date));
  SuperInt starValue(0, dailyKey(kStars, date));
  DailyWin win;
  win.newBestTime = improve(time, timeMs);
  win.newBestSlides = improve(fewest, slides);
  // Must be read before the stars are stored, or no win would be the first and the day count would
  // stay put.
  win.firstWin = starValue.Get() <= 0;
  // At least 1 even for a win with 0 stars, since 0 means never won.
  starValue.SetAndSave(std::max(1, stars));
  if (win.firstWin) {
    SuperInt days(0, kDays);
    days.SetAndSave(saturatingAdd(std::max(0, days.Get()), 1, kDays));
  }
  win.best = {std::max(0, time.Get()), std::max(0, fewest.Get()), starValue.Get()};
  return win;
}

int dailyDaysPlayed() { return std::max(0, SuperInt(0, kDays).Get()); }

}  // namespace corridors
