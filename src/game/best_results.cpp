/*
 * Keeps the best time and the fewest slides of a level's wins, each in its own store array, and
 * judges a new win against them. A win is first raised to values that can count as a result, then
 * the old bests are read, then each of the two is stored if it improved. The finished result is
 * returned and also left in lastWin. A mode or level outside the table reads as 0 and writes
 * nothing.
 */
#include "game/best_results.h"

#include <algorithm>

#include "engine/log.h"
#include "game/mode_table.h"
#include "game/super_array_int.h"

namespace corridors {

namespace {
bool inCatalogue(int mode, int level) { return level >= 1 && level <= levelCount(mode); }

int stored(const std::string& key, int mode, int level) {
  if (key.empty() || !inCatalogue(mode, level)) return 0;
  const int v = SuperArrayInt(levelCount(mode), 0, key).Get(level - 1);
  return v > 0 ? v : 0;
}

// Stores `value` for the level when it beats what is there; true when it did.
bool improve(const std::string& key, int mode, int level, int value) {
  SuperArrayInt best(levelCount(mode), 0, key);
  const int old = best.Get(level - 1);
  // A stored value of 0 or less means no best yet, so the new one is taken. A tie is no record:
  // 5000 against 5000 changes nothing, 4999 is stored.
  if (old > 0 && value >= old) return false;
  best.SetAndSave(level - 1, value);
  return true;
}
}  // namespace

std::string BestResults::timeKey(int mode) {
  const Mode* m = modeAt(mode);
  return m ? std::string(m->bestTimeKey) : std::string();
}

std::string BestResults::slidesKey(int mode) {
  const Mode* m = modeAt(mode);
  return m ? std::string(m->bestSlidesKey) : std::string();
}

int BestResults::bestTimeMs(int mode, int level) { return stored(timeKey(mode), mode, level); }

int BestResults::bestSlides(int mode, int level) { return stored(slidesKey(mode), mode, level); }

WinResult BestResults::recordWin(int mode, int level, int timeMs, int slides, int par) {
  WinResult r;
  // A win takes some time and at least one slide; 0 would read as "none yet".
  r.timeMs = std::max(timeMs, 1);
  r.slides = std::max(slides, 1);
  r.par = std::max(par, 0);
  if (inCatalogue(mode, level)) {
    // Read before improve() overwrites them, or the win would be compared with itself.
    r.previousTimeMs = bestTimeMs(mode, level);
    r.previousSlides = bestSlides(mode, level);
    r.newBestTime = improve(timeKey(mode), mode, level, r.timeMs);
    r.newBestSlides = improve(slidesKey(mode), mode, level, r.slides);
  } else {
    eng::logError("BestResults: no level " + std::to_string(level) + " in mode " + std::to_string(mode) +
                  "; the result is not kept");
  }
  lastWin = r;
  return r;
}

}  // namespace corridors
