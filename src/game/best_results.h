#pragma once
// Per level, the best time and the fewest slides of its wins, kept in the store as the
// star arrays are: the mode table's base keys ("BEST_TIME_EASY", "BEST_TIME_NORMAL",
// "BEST_TIME_HARD" and "BEST_SLIDES_EASY", "BEST_SLIDES_NORMAL", "BEST_SLIDES_HARD" for
// the first three), element i under the base key followed by i (level i + 1); 0 = none
// yet. Times in milliseconds.
#include <string>

#include "engine/context_slots.h"

namespace corridors {

// One win as the win panel shows it.
struct WinResult {
  int timeMs = 0;
  int slides = 0;
  int par = 0;  // 0: the level has none
  bool newBestTime = false;
  bool newBestSlides = false;
  // The bests before this win; 0 where there was none (both 0: a first clear).
  int previousTimeMs = 0;
  int previousSlides = 0;
  bool firstClear() const { return previousTimeMs <= 0 && previousSlides <= 0; }
  bool parMatched() const { return par > 0 && slides <= par; }
  bool newBest() const { return newBestTime || newBestSlides; }
};

class BestResults {
 public:
  // The base keys of a mode of the mode table; empty for any other mode.
  static std::string timeKey(int mode);
  static std::string slidesKey(int mode);

  // The stored best of a level of a mode; 0 when none (or the stored value is not a
  // time or count: zero or below).
  static int bestTimeMs(int mode, int level);
  static int bestSlides(int mode, int level);

  // Keeps a win of a level of a mode: stores whichever of the two improved, at once,
  // and remembers the win as lastWin. Outside the catalogue nothing is stored.
  static WinResult recordWin(int mode, int level, int timeMs, int slides, int par);

  // The latest win of the run (on the context).
  struct Statics {
    WinResult lastWin;
  };
  static constexpr eng::SlotField<&Statics::lastWin> lastWin{};
};

}  // namespace corridors
