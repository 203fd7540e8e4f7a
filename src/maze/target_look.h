#pragma once
// Both maze markers are clones of one template: this picks the look of the one it is on.
// The start marker stands west of the maze's west edge and the exit marker on its east
// edge, and the maze is centred on the world origin, so the side tells them apart.
#include "engine/component.h"
#include "engine/game_object.h"
#include "game/play_panels.h"

namespace corridors {

class TargetLook : public eng::ComponentT<TargetLook> {
 public:
  eng::Ref<eng::GameObject> startLook;
  eng::Ref<eng::GameObject> endLook;
  eng::Ref<PlayPanels> panels;  // the play controller's: paused, the pulse holds
  float pulseHertz = 0.7f;
  float pulseScale = 0.04f;

  // Every frame: show the look of this side; the exit look pulses gently (unless motion
  // is reduced, and holding still while paused).
  void update() override;
  void refs(eng::RefVisitor& v);

 private:
  double heldFor_ = 0;  // seconds paused: the pulse holds still then and goes on after
};

}  // namespace corridors
