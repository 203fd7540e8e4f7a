#pragma once
// The ring under the character: pulses gently (unless motion is reduced) so the eye finds
// it, never so much that it reads as movement.
#include "engine/component.h"
#include "game/play_panels.h"

namespace eng {
class GameObject;
}

namespace corridors {

class PlayerLocator : public eng::ComponentT<PlayerLocator> {
 public:
  eng::Ref<PlayPanels> panels;  // the play controller's: paused, the pulse holds
  float pulseHertz = 0.8f;
  float pulseScale = 0.08f;  // grows by up to this share, never shrinks below its size

  // Every frame: the pulse (held while paused), or the rest size when pulsing is off.
  void update() override;

 private:
  double heldFor_ = 0;  // seconds paused: the pulse holds still then and goes on after
};

// The "Locator" object (ring and rim, pulsing) under `player`'s root, at its feet.
eng::GameObject* buildPlayerLocator(eng::GameObject* player);

}  // namespace corridors
