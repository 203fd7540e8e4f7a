/*
 * Remembers the mode played last and works out from the stored counts which level to offer next.
 * The remembered mode is preferred while it has levels left; otherwise the modes are searched from
 * 0 upwards.
 */
#include "game/continue_choice.h"

#include <algorithm>

#include "engine/settings_store.h"
#include "game/mode_table.h"
#include "game/score_control.h"
#include "game/super_int.h"

namespace corridors {

void LastModePlayed::remember(int mode) {
  if (!modeAt(mode)) return;
  eng::SettingsStore& s = eng::settings();
  if (!s.hasKey(kLastModeKey) || s.getInt(kLastModeKey, -1) != mode) s.setInt(kLastModeKey, mode);
}

int LastModePlayed::get() {
  eng::SettingsStore& s = eng::settings();
  if (!s.hasKey(kLastModeKey)) return -1;
  const int mode = s.getInt(kLastModeKey, -1);
  return modeAt(mode) ? mode : -1;
}

namespace {
int completed(int mode) {
  auto level = ScoreCOntrol::levelOfMode(mode);
  // A stored count beyond the table reads as finished, so it cannot lead to a level that does not
  // exist.
  return std::clamp(level ? level->Get() : 0, 0, levelCount(mode));
}
}  // namespace

ContinueChoice continueChoice() {
  const int last = LastModePlayed::get();
  int mode = last;
  if (mode < 0 || completed(mode) >= levelCount(mode)) {
    mode = -1;
    for (int m = 0; m < modeCount() && mode < 0; ++m)
      if (completed(m) < levelCount(m)) mode = m;
  }
  if (mode < 0) {  // everything finished
    const int m = last >= 0 ? last : 0;
    return {m, levelCount(m)};
  }
  // Levels count from 1, so 7 completed gives level 8.
  return {mode, completed(mode) + 1};
}

}  // namespace corridors
