/*
 * Keeps a sliding list of restart times for one mode and level and shows the tip once it holds
 * enough; update() then hides it.
 */
#include "ui/quick_start_tip.h"

#include "engine/engine.h"
#include "engine/settings_store.h"
#include "game/play_panels.h"
#include "game/player_settings.h"

namespace corridors {

void QuickStartTip::noteRestart(int mode, int level) {
  const double now = eng::time().time;
  if (mode != mode_ || level != level_) restarts_.clear();
  mode_ = mode;
  level_ = level;
  restarts_.push_back(now);
  while (!restarts_.empty() && now - restarts_.front() > kWithinSeconds) restarts_.erase(restarts_.begin());
  // Restarts at 0, 20 and 60 s count as three; at 0, 20 and 61 s the first has dropped out.
  if (static_cast<int>(restarts_.size()) < kRestarts || PlayerSettings::quickStart()) return;
  eng::SettingsStore& s = eng::settings();
  // Without a tip object the key stays unset, so the one showing isn't used up.
  if (s.getInt(kSeenKey, 0) != 0 || !tip) return;
  s.setInt(kSeenKey, 1);
  tip->setActive(true);
  shownFor_ = 0;
}

void QuickStartTip::update() {
  if (!shown()) return;
  shownFor_ += eng::time().deltaTime;
  // Not over the pause panel (it lies above that panel on the canvas).
  const PlayPanels* play = panels.get();
  if (shownFor_ >= kShownSeconds || (play && play->paused())) tip->setActive(false);
}

}  // namespace corridors
