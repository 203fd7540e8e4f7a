#pragma once
// Puts the player's high contrast and reduced motion into the look of the play scene: the
// look palette (high contrast or the game's own) and the markers' pulsing.
#include "engine/component.h"

namespace corridors {

class LookSettings : public eng::ComponentT<LookSettings> {
 public:
  // start: before the first update. update: every frame; either applies a changed setting.
  void start() override;
  void update() override;
  // The pulse is back on for whatever comes next; the palette stays (repainting it costs).
  void onDestroy() override;

 private:
  void apply();
  int appliedRevision_ = -1;
};

}  // namespace corridors
