/*
 * Stores one run per base key as plain integers and reads it back. keepBestRun compares the new
 * result with the kept one, packs the run into bytes and writes them four to an integer;
 * loadBestRun reverses this and gives nothing if a part is absent or out of range. BASE_N serves
 * both as the length and as the sign that a run is kept.
 */
#include "game/best_runs.h"

#include <cstdint>
#include <vector>

#include "engine/settings_store.h"
#include "game/mode_table.h"

namespace corridors {

namespace {
// Runs longer than this many bytes are not kept (an hour of play is about 30000).
constexpr int kMaxStoredBytes = 65536;
}  // namespace

std::string levelRunKey(int mode, int level) {
  const Mode* m = modeAt(mode);
  if (!m || level < 1 || level > m->levelCount()) return "";
  // "LEVEL_EASY" -> "RUN_EASY"
  const std::string progress = m->progressKey;
  const std::string name = progress.rfind("LEVEL_", 0) == 0 ? progress.substr(6) : progress;
  return "RUN_" + name + std::to_string(level - 1);
}

std::string dailyRunKey(const CalendarDate& date) { return "RUN_DAILY" + std::to_string(dateNumber(date)); }

bool isBestRunKey(const std::string& key) {
  if (key.rfind("RUN_", 0) != 0) return false;
  const std::size_t cut = key.rfind('_');
  // The last underscore must not be the one in "RUN_" (index 3), and something must follow it.
  if (cut <= 3 || cut + 1 >= key.size()) return false;
  const std::string base = key.substr(0, cut), tail = key.substr(cut + 1);
  // Seventeen is the nine characters of "RUN_DAILY" plus eight for the date.
  bool knownBase = base.rfind("RUN_DAILY", 0) == 0 && base.size() == 17;
  for (int mode = 0; mode < modeCount() && !knownBase; ++mode)
    for (int level = 1; level <= levelCount(mode) && !knownBase; ++level) knownBase = base == levelRunKey(mode, level);
  if (!knownBase) return false;
  if (tail == "T" || tail == "S" || tail == "N") return true;
  for (char c : tail)
    if (c < '0' || c > '9') return false;
  return true;
}

bool keepBestRun(const std::string& base, int timeMs, int slides, const RunRecord& run) {
  if (base.empty()) return false;
  // The kept run's result alone decides (its bytes need not be read for that).
  eng::SettingsStore& kept = eng::settings();
  if (kept.hasKey(base + "_N")) {
    const int oldTime = kept.getInt(base + "_T", 0), oldSlides = kept.getInt(base + "_S", 0);
    // With 9000 ms and 12 slides kept, 9000 ms and 11 slides replaces it, 9000 ms and 12 does not.
    // A kept time of 0 or less never blocks a new run.
    if (oldTime > 0 && (oldTime < timeMs || (oldTime == timeMs && oldSlides <= slides))) return false;
  }
  const std::vector<std::uint8_t> bytes = packRun(run);
  // Checked before the first write, so a run that is too long leaves the kept one as it was.
  if (static_cast<int>(bytes.size()) > kMaxStoredBytes) return false;
  eng::SettingsBatch batch;
  eng::SettingsStore& store = eng::settings();
  store.setInt(base + "_T", timeMs);
  store.setInt(base + "_S", slides);
  store.setInt(base + "_N", static_cast<int>(bytes.size()));
  for (std::size_t i = 0; i < bytes.size(); i += 4) {
    std::uint32_t word = 0;
    // The last word is filled up with zero bytes: the bytes 1 to 5 become 0x01020304 and
    // 0x05000000. Words of a longer earlier run may remain after it; BASE_N keeps loadBestRun from
    // reading them.
    for (std::size_t k = 0; k < 4; ++k) word = (word << 8) | (i + k < bytes.size() ? bytes[i + k] : 0u);
    store.setInt(base + "_" + std::to_string(i / 4), static_cast<int>(word));
  }
  return true;
}

std::optional<StoredRun> loadBestRun(const std::string& base) {
  eng::SettingsStore& store = eng::settings();
  if (base.empty() || !store.hasKey(base + "_N")) return std::nullopt;
  StoredRun out;
  out.timeMs = store.getInt(base + "_T", 0);
  out.slides = store.getInt(base + "_S", 0);
  const int n = store.getInt(base + "_N", 0);
  if (n <= 0 || n > kMaxStoredBytes || out.timeMs <= 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < n; i += 4) {
    const std::string key = base + "_" + std::to_string(i / 4);
    // Without this test a lost word would read as four zero bytes.
    if (!store.hasKey(key)) return std::nullopt;
    const std::uint32_t word = static_cast<std::uint32_t>(store.getInt(key, 0));
    for (int k = 0; k < 4 && i + k < n; ++k) bytes.push_back(static_cast<std::uint8_t>(word >> (24 - 8 * k)));
  }
  std::string why;
  if (!unpackRun(bytes, out.run, why)) return std::nullopt;
  return out;
}

}  // namespace corridors
