/*
 * Answers the player's movement queries from two places: swipe subscriptions go to the referenced
 * detector, while joystick state is read from TJoyStick's statics, so no joystick reference is
 * needed.
 */
#include "controls/move_input.h"

#include "controls/t_joy_stick.h"

namespace corridors {

namespace {
std::optional<SwipeDirection> screenWay(TJoyStick4Way w) {
  switch (w) {
    case TJoyStick4Way::UP: return SwipeDirection::Up;
    case TJoyStick4Way::RIGHT: return SwipeDirection::Right;
    case TJoyStick4Way::DOWN: return SwipeDirection::Down;
    case TJoyStick4Way::LEFT: return SwipeDirection::Left;
    case TJoyStick4Way::NORMAL: break;
  }
  return std::nullopt;
}
}  // namespace

// Without a detector the token is 0, which SwipeEvent never hands out, so unsubscribing it later
// removes nothing.
MoveIntent::Token MoveInput::subscribeSwipes(SwipeHandler handler, const void* owner) {
  SwipeControls* s = swipes.get();
  return s ? s->OnSwipe.subscribe(std::move(handler), owner) : 0;
}

void MoveInput::unsubscribeSwipes(Token token) {
  if (SwipeControls* s = swipes.get()) s->OnSwipe.unsubscribe(token);
}

bool MoveInput::joystickSettling(float seconds) const {
  using S = TJoyStick::TOUCH_STASE;
  const S s = TJoyStick::stateTouch;
  const float t = TJoyStick::timePress;
  return TJoyStick::releaseGliding(seconds) || (s == S::STATE_DOWN && t > 0 && t < seconds) ||
         (s == S::STATE_DRAG && t < seconds);
}

std::optional<SwipeDirection> MoveInput::takeFlick() { return screenWay(TJoyStick::takeFlick()); }

// After a release the knob still glides and Get4Way may still name a way: from 0.9, at 0.92 per
// frame and a 0.2 threshold, for 18 more frames.
std::optional<SwipeDirection> MoveInput::heldDirection() const {
  if (TJoyStick::stateTouch == TJoyStick::TOUCH_STASE::STATE_UP) return std::nullopt;
  return screenWay(TJoyStick::Get4Way());
}

}  // namespace corridors
