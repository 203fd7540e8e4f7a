#pragma once
// What the player reads from the controls: swipes as they are recognised, and the
// joystick's flicks and held direction. The swipe detector (controls/swipe_controls.h)
// implements it; the play scene's set-up hands it to the player. Without one the player
// takes keys only.
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/component.h"
#include "game/swipe_direction.h"

namespace corridors {

class MoveIntent : public eng::Component {
 public:
  using SwipeHandler = std::function<void(SwipeDirection)>;
  using Token = std::uint64_t;  // 0: not subscribed

  // `handler` runs at each recognised swipe; 0 when there is no swipe detector.
  virtual Token subscribeSwipes(SwipeHandler handler, const void* owner) = 0;
  virtual void unsubscribeSwipes(Token token) = 0;

  // The joystick's finger is still settling (just pressed, or the knob gliding back for at
  // most `seconds`): what it does now is no swipe and no key.
  virtual bool joystickSettling(float seconds) const = 0;
  // A quick flick of the knob, once (nullopt: none pending).
  virtual std::optional<SwipeDirection> takeFlick() = 0;
  // The way a held knob points (nullopt: released, or inside the dead zone).
  virtual std::optional<SwipeDirection> heldDirection() const = 0;
};

}  // namespace corridors
