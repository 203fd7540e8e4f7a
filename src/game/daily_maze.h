#pragma once
// Which daily maze is being played, if any. Static like the rest of the selection (on
// the context): it lives for the run and crosses scene loads.
//
// While a daily maze is played the selection reads the mode table's daily mode (Normal:
// its stage and camera views) and level 0 (no level of the catalogue); the menu ends it.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/context_slots.h"
#include "game/calendar_date.h"

namespace corridors {

// The daily maze is played as the mode table's dailyMode() (Normal: its size class, stage
// and camera views) and this level number, which no level of the catalogue has.
constexpr int kDailyLevel = 0;

class DailyMaze {
 public:
  // Selects the daily maze of that date (the daily mode, level 0). Loads nothing.
  static void select(const CalendarDate& date);
  // Back to the built-in levels; the menu calls it when it opens.
  static void leave();
  static bool active() { return date_.get().has_value(); }
  // The date being played; only while active().
  static const CalendarDate& date() { return *date_.get(); }
  // Today in UTC, from the platform's clock.
  static CalendarDate today();

 private:
  struct Statics {
    std::optional<CalendarDate> date;
  };
  static constexpr eng::SlotField<&Statics::date> date_{};
};

// `daily` of the state output: {"date": "YYYY-MM-DD"} while a daily maze is played, else null.
nlohmann::json dailyState();

}  // namespace corridors
