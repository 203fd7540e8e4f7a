/*
 * Holds the difficulty rows in one constant table and answers lookups by row number. Level counts
 * come from the length of a row's hint list, so adding a length adds a level to that mode.
 */
#include "game/mode_table.h"

#include <algorithm>

namespace corridors {

// One row a difficulty, kept one line a field group.
// clang-format off
const std::vector<Mode>& modes() {
  // Built on the first call and kept for the run, so the pointers modeAt() gives out stay valid. A
  // row's position is its mode number: moving a row renumbers the modes.
  static const std::vector<Mode> table = {
      {"Easy", "ButtonEasy", "LEVEL_EASY", "BEST_TIME_EASY", "BEST_SLIDES_EASY",
       {20, 18, 0, 9, 19, 8},
       {298, 262, 270, 230, 218, 194, 214, 198, 190, 170, 214, 154, 158, 150, 158, 142, 142, 126, 110, 150},
       {0.165f, 0.690f, 0.408f, 1}, 0x4CC27EFF, 0x2F9A5CFF, false},
      {"Normal", "ButtonNormal", "LEVEL_NORMAL", "BEST_TIME_NORMAL", "BEST_SLIDES_NORMAL",
       {23, 20, 0, 10, 22, 9},
       {460, 308, 288, 292, 244, 280, 276, 280, 244, 244, 196, 200, 192, 216, 180, 204, 144, 148, 108, 140},
       {0.298f, 0.435f, 1.0f, 1}, 0x6F8BFFFF, 0x3D59D9FF, true},
      {"Hard", "ButtonHard", "LEVEL_HARD", "BEST_TIME_HARD", "BEST_SLIDES_HARD",
       {25, 22, 0, 11, 24, 10},
       {436, 408, 316, 372, 296, 276, 288, 304, 252, 236, 252, 272, 208, 248, 232, 224, 212, 212, 168, 160},
       {0.898f, 0.275f, 0.302f, 1}, 0xF06A6AFF, 0xC4484DFF, false},
  };
  return table;
}
// clang-format on

int modeCount() { return static_cast<int>(modes().size()); }

const Mode* modeAt(int mode) {
  if (mode < 0 || mode >= modeCount()) return nullptr;
  return &modes()[static_cast<std::size_t>(mode)];
}

int levelCount(int mode) {
  const Mode* m = modeAt(mode);
  return m ? m->levelCount() : 0;
}

int maxLevelCount() {
  int most = 0;
  for (const Mode& m : modes()) most = std::max(most, m.levelCount());
  return most;
}

int dailyMode() {
  for (int mode = 0; mode < modeCount(); ++mode)
    if (modes()[static_cast<std::size_t>(mode)].daily) return mode;
  // Reached only if no row is flagged; as the table stands the loop returns 1, Normal.
  return 0;
}

}  // namespace corridors
