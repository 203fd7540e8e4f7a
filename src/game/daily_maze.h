#pragma once
// Which daily maze is being played, if any. Static like the rest of the selection: it
// lives for the run and crosses scene loads.
//
// While a daily maze is played the selection reads mode 1 (Normal: its stage and camera
// views) and level 0 (no level of the catalogue); the menu ends it.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/calendar_date.h"

constexpr int kDailyMode = 1;   // Normal: its size class, stage and camera views
constexpr int kDailyLevel = 0;  // no level of the catalogue

class DailyMaze {
 public:
  // Selects the daily maze of that date (mode 1, level 0). Loads nothing.
  static void select(const CalendarDate& date);
  // Back to the built-in levels; the menu calls it when it opens.
  static void leave();
  static bool active() { return date_.has_value(); }
  // The date being played; only while active().
  static const CalendarDate& date() { return *date_; }
  // Today in UTC, from the platform's clock.
  static CalendarDate today();

  static void resetForTests() { date_.reset(); }

 private:
  static std::optional<CalendarDate> date_;
};

// `daily` of the state output: {"date": "YYYY-MM-DD"} while a daily maze is played, else null.
nlohmann::json dailyState();
