#include "game/best_results.h"

#include <algorithm>

#include "engine/log.h"
#include "game/super_array_int.h"

namespace {
constexpr int kLevels = 20;
const char* const kModeKeys[3] = {"EASY", "NORMAL", "HARD"};

bool inCatalogue(int mode, int level) { return mode >= 0 && mode <= 2 && level >= 1 && level <= kLevels; }

int stored(const std::string& key, int level) {
  if (key.empty() || level < 1 || level > kLevels) return 0;
  const int v = SuperArrayInt(kLevels, 0, key).Get(level - 1);
  return v > 0 ? v : 0;
}

// Stores `value` for the level when it beats what is there; true when it did.
bool improve(const std::string& key, int level, int value) {
  SuperArrayInt best(kLevels, 0, key);
  const int old = best.Get(level - 1);
  if (old > 0 && value >= old) return false;
  best.SetAndSave(level - 1, value);
  return true;
}
}  // namespace

std::string BestResults::timeKey(int mode) {
  return mode >= 0 && mode <= 2 ? std::string("BEST_TIME_") + kModeKeys[mode] : std::string();
}

std::string BestResults::slidesKey(int mode) {
  return mode >= 0 && mode <= 2 ? std::string("BEST_SLIDES_") + kModeKeys[mode] : std::string();
}

int BestResults::bestTimeMs(int mode, int level) { return stored(timeKey(mode), level); }

int BestResults::bestSlides(int mode, int level) { return stored(slidesKey(mode), level); }

WinResult BestResults::recordWin(int mode, int level, int timeMs, int slides, int par) {
  WinResult r;
  // A win takes some time and at least one slide; 0 would read as "none yet".
  r.timeMs = std::max(timeMs, 1);
  r.slides = std::max(slides, 1);
  r.par = std::max(par, 0);
  if (inCatalogue(mode, level)) {
    r.newBestTime = improve(timeKey(mode), level, r.timeMs);
    r.newBestSlides = improve(slidesKey(mode), level, r.slides);
  } else {
    eng::logError("BestResults: no level " + std::to_string(level) + " in mode " + std::to_string(mode) +
                  "; the result is not kept");
  }
  lastWin = r;
  return r;
}
