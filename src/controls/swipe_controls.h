#pragma once
// Turns a stroke of the first finger into a screen direction and announces it.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/context_slots.h"
#include "game/move_intent.h"
#include "game/swipe_direction.h"

namespace corridors {

// The OnSwipe event: handlers run synchronously in subscription order. A handler may
// subscribe or unsubscribe (itself or others) while it runs: one removed during a call
// is not called any more, one added is called from the next swipe on.
class SwipeEvent {
 public:
  using Handler = std::function<void(SwipeDirection)>;
  using Token = std::uint64_t;  // 0 is never a valid token

  // `owner` lets a component drop all its handlers at once (unsubscribeOwner).
  Token subscribe(Handler handler, const void* owner = nullptr);
  bool unsubscribe(Token token);            // false when not subscribed
  int unsubscribeOwner(const void* owner);  // how many were removed
  std::size_t size() const;                 // live handlers
  bool empty() const { return size() == 0; }

 private:
  friend class SwipeControls;
  void invoke(SwipeDirection d);
  void compact();
  struct Entry {
    Token token;
    const void* owner;
    Handler handler;
    bool live;
  };
  std::vector<Entry> entries_;
  Token next_ = 1;
  int depth_ = 0;  // > 0 while invoking
};

// Also the controls as the player reads them (MoveIntent): its own swipes, and the joystick's
// read-out (controls/t_joy_stick.h).
class SwipeControls : public eng::ComponentT<SwipeControls, MoveIntent> {
 public:
  struct Statics {  // on the context
    SwipeControls* instance = nullptr;
  };
  static constexpr eng::SlotField<&Statics::instance> instance{};  // the live detector; null when there is none

  float swipeThreshold = 50.0f;  // screen pixels; a stroke exactly this long counts
  glm::vec2 startTouchPosition{0};
  glm::vec2 endTouchPosition{0};
  SwipeEvent OnSwipe;
  // What the detector last classified (whether or not anyone listened): for the state output.
  int swipeCount = 0;
  std::optional<SwipeDirection> lastSwipe;

  // The play scene's threshold: the larger of 50 px and 3 mm of the screen, so dense
  // screens do not take a twitch for a swipe. dpi 0 (unknown) counts as 160.
  static float thresholdForScreen(float dpi);

  // Copies do not take the subscribers: a cloned detector starts with none.
  SwipeControls() = default;
  SwipeControls(const SwipeControls& o);

  // Creation: becomes the instance (before any start step, so subscribers at start find it).
  void awake() override;
  // Every frame: the first touch only. Its stroke counts only when the detector saw it
  // begin and followed it in every frame to its end, with no second finger down meanwhile
  // (the first finger of a pinch, or a finger whose start an advert or a dialog hid,
  // makes no swipe).
  void update() override;
  // Swept: stop being the instance.
  void onDestroy() override;

  // --- MoveIntent ---
  MoveIntent::Token subscribeSwipes(SwipeHandler handler, const void* owner) override;
  void unsubscribeSwipes(MoveIntent::Token token) override;
  bool joystickSettling(float seconds) const override;
  std::optional<SwipeDirection> takeFlick() override;
  std::optional<SwipeDirection> heldDirection() const override;

 private:
  void DetectSwipe();

  int strokeFinger_ = -1;      // the finger of the stroke being followed; -1: none
  long long strokeFrame_ = 0;  // the last frame it was seen in
  bool strokeMultiTouch_ = false;
};

}  // namespace corridors
