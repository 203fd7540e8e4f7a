#pragma once
// The best run of each level and of each daily date (time first, slides second), kept in
// the store's integer table beside the bests: under BASE (`levelRunKey`, `dailyRunKey`)
// BASE_T its time in ms, BASE_S its slides, BASE_N the length of its bytes and BASE_0,
// BASE_1, ... the bytes four to a value (first byte highest). Written inside the win's
// transaction, so a run and its result are kept together or not at all.
#include <optional>
#include <string>

#include "game/calendar_date.h"
#include "game/run_record.h"

namespace corridors {

// "RUN_EASY3" (level 4 of Easy); "" outside the table.
std::string levelRunKey(int mode, int level);
std::string dailyRunKey(const CalendarDate& date);  // "RUN_DAILY20270104"
// One of the keys above: "RUN_" and a base, then "_T", "_S", "_N" or "_" and digits.
bool isBestRunKey(const std::string& key);

struct StoredRun {
  int timeMs = 0, slides = 0;
  RunRecord run;
};

// Keeps the run when it is the first or beats the kept one; true when kept.
bool keepBestRun(const std::string& base, int timeMs, int slides, const RunRecord& run);
// Nullopt when none is kept or what is kept does not read.
std::optional<StoredRun> loadBestRun(const std::string& base);

}  // namespace corridors
