#pragma once
// The one-line tip that offers quick start to a player who keeps restarting: at the third
// restart of the same level within a minute, with quick start off, shown for a few
// seconds on the play panel, once ever (kSeenKey).
#include <vector>

#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/context_slots.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ref_visitor.h"
#include "game/play_panels.h"

namespace corridors {

class QuickStartTip : public eng::ComponentT<QuickStartTip> {
 public:
  static constexpr const char* kSeenKey = "TIP_QUICK_START";  // 1 once the tip was shown
  static constexpr const char* kText = "Tip: Quick start in Settings skips the intro";
  static constexpr int kRestarts = 3;
  static constexpr float kWithinSeconds = 60.0f;
  static constexpr float kShownSeconds = 5.0f;

  eng::Ref<eng::GameObject> tip;  // hidden until offered
  eng::Ref<PlayPanels> panels;    // the play controller: no tip over its pause panel

  // A restart of level `level` of mode `mode` (a different level starts the count anew).
  void noteRestart(int mode, int level);
  bool shown() const { return tip && tip->activeSelf(); }

  // Every frame while shown: hides the tip once its time is over.
  void update() override;
  void refs(eng::RefVisitor& v) { v("tip", tip); }

 private:
  int mode_ = -1, level_ = -1;
  std::vector<double> restarts_;  // frame-time seconds of this level's restarts
  float shownFor_ = 0;
};

}  // namespace corridors
