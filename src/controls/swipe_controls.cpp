/*
 * Follows the first touch frame by frame, reduces a completed single-finger stroke to one of four
 * directions and passes it to the subscribed handlers. update keeps the stroke's state and calls
 * DetectSwipe only at its end; DetectSwipe classifies the stroke and invokes OnSwipe. The event
 * marks removed entries dead and erases them once no call is walking the list. The MoveIntent
 * methods add the joystick's statics to these swipes.
 */
#include "controls/swipe_controls.h"

#include <algorithm>
#include <cmath>

#include "controls/t_joy_stick.h"
#include "engine/engine.h"
#include "game/screen_units.h"

namespace corridors {

SwipeEvent::Token SwipeEvent::subscribe(Handler handler, const void* owner) {
  Token t = next_++;
  entries_.push_back(Entry{t, owner, std::move(handler), true});
  return t;
}

// Returns right after compact, since erasing invalidates the loop's iterators.
bool SwipeEvent::unsubscribe(Token token) {
  for (auto& e : entries_)
    if (e.live && e.token == token) {
      e.live = false;
      compact();
      return true;
    }
  return false;
}

// A null owner matches every handler subscribed without one.
int SwipeEvent::unsubscribeOwner(const void* owner) {
  int n = 0;
  for (auto& e : entries_)
    if (e.live && e.owner == owner) {
      e.live = false;
      ++n;
    }
  compact();
  return n;
}

std::size_t SwipeEvent::size() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.live; }));
}

void SwipeEvent::compact() {
  if (depth_ > 0) return;  // entries stay in place while a call walks them
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.live; }),
                 entries_.end());
}

void SwipeEvent::invoke(SwipeDirection d) {
  ++depth_;
  const std::size_t n = entries_.size();  // handlers added during the call wait for the next
  // An index survives a handler's subscribe, whose push_back may reallocate entries_; iterators
  // would not.
  for (std::size_t i = 0; i < n; ++i) {
    if (!entries_[i].live) continue;
    Handler h = entries_[i].handler;  // the entry may go while h runs
    h(d);
  }
  --depth_;
  // In a nested invoke depth_ is still above zero here, so only the outermost call erases.
  compact();
}

float SwipeControls::thresholdForScreen(float dpi) { return std::max(50.0f, millimetresToPixels(3.0f, dpi)); }

// The stroke state and swipe count also start fresh, so a clone does not finish a stroke the
// source began.
SwipeControls::SwipeControls(const SwipeControls& o)
    : eng::ComponentT<SwipeControls, MoveIntent>(o),
      swipeThreshold(o.swipeThreshold),
      startTouchPosition(o.startTouchPosition),
      endTouchPosition(o.endTouchPosition) {}

void SwipeControls::awake() { instance = this; }

void SwipeControls::onDestroy() {
  // A newer detector may have taken the slot in awake; destroying an older one must leave it
  // there.
  if (instance == this) instance = nullptr;
}

void SwipeControls::update() {
  eng::Input& in = eng::input();
  const long long frame = eng::time().frame;
  // A frame without a sight of the stroke (touches hidden, the detector inactive) loses it.
  if (strokeFinger_ >= 0 && strokeFrame_ != frame - 1) strokeFinger_ = -1;
  if (in.touchCount() == 0) {
    strokeFinger_ = -1;
    return;
  }
  const eng::Touch& t = in.getTouch(0);
  if (t.phase == eng::TouchPhase::Began) {
    startTouchPosition = t.position;
    strokeFinger_ = t.fingerId;
    strokeMultiTouch_ = false;
  } else if (t.fingerId != strokeFinger_) {
    strokeFinger_ = -1;  // another finger leads now: its beginning was not this stroke's
  }
  if (strokeFinger_ >= 0) {
    // If the stroke is seen in frame 10 and next in 12, the check at the top finds 10 != 11 and
    // drops it.
    strokeFrame_ = frame;
    // Stays set until the next Began, so lifting the second finger early does not make the stroke
    // a swipe again.
    if (in.touchCount() > 1) strokeMultiTouch_ = true;
  }
  switch (t.phase) {
    case eng::TouchPhase::Ended:
      endTouchPosition = t.position;
      if (strokeFinger_ >= 0 && !strokeMultiTouch_) DetectSwipe();
      strokeFinger_ = -1;
      break;
    case eng::TouchPhase::Canceled: strokeFinger_ = -1; break;
    default: break;
  }
}

void SwipeControls::DetectSwipe() {
  float dx = endTouchPosition.x - startTouchPosition.x;
  float dy = endTouchPosition.y - startTouchPosition.y;
  if (std::sqrt(dx * dx + dy * dy) < swipeThreshold) return;
  SwipeDirection d;
  // Equal parts count as vertical. With a threshold of 50, dx = 30 and dy = -40 give length 50,
  // which passes, and the larger dy makes it Down.
  if (std::fabs(dx) > std::fabs(dy))
    d = dx > 0 ? SwipeDirection::Right : SwipeDirection::Left;
  else
    d = dy > 0 ? SwipeDirection::Up : SwipeDirection::Down;
  ++swipeCount;
  lastSwipe = d;
  if (OnSwipe.empty()) return;
  OnSwipe.invoke(d);
}

// --- MoveIntent: the player reads its swipes and the joystick through it.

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

MoveIntent::Token SwipeControls::subscribeSwipes(SwipeHandler handler, const void* owner) {
  return OnSwipe.subscribe(std::move(handler), owner);
}

void SwipeControls::unsubscribeSwipes(MoveIntent::Token token) { OnSwipe.unsubscribe(token); }

// A STATE_DOWN press counts as settling only once timePress has advanced, a drag even at zero.
// With seconds = 0.3, either is settling at 0.1 s and no longer at 0.3 s.
bool SwipeControls::joystickSettling(float seconds) const {
  using S = TJoyStick::TOUCH_STASE;
  const S s = TJoyStick::stateTouch;
  const float t = TJoyStick::timePress;
  return TJoyStick::releaseGliding(seconds) || (s == S::STATE_DOWN && t > 0 && t < seconds) ||
         (s == S::STATE_DRAG && t < seconds);
}

std::optional<SwipeDirection> SwipeControls::takeFlick() { return screenWay(TJoyStick::takeFlick()); }

std::optional<SwipeDirection> SwipeControls::heldDirection() const {
  if (TJoyStick::stateTouch == TJoyStick::TOUCH_STASE::STATE_UP) return std::nullopt;
  return screenWay(TJoyStick::Get4Way());
}

}  // namespace corridors
