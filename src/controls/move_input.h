#pragma once
// The controls as the player reads them (game/move_intent.h): the swipe detector it is
// handed and the joystick's read-out. One per play scene, beside the detector.
#include "controls/swipe_controls.h"
#include "engine/clone_map.h"
#include "engine/ref.h"
#include "game/move_intent.h"

namespace corridors {

class MoveInput : public eng::ComponentT<MoveInput, MoveIntent> {
 public:
  eng::Ref<SwipeControls> swipes;  // none: no swipes

  Token subscribeSwipes(SwipeHandler handler, const void* owner) override;
  void unsubscribeSwipes(Token token) override;
  bool joystickSettling(float seconds) const override;
  std::optional<SwipeDirection> takeFlick() override;
  std::optional<SwipeDirection> heldDirection() const override;

  void remapReferences(const eng::CloneMap& m) override { m.remap(swipes); }
};

}  // namespace corridors
