// The controls as the player reads them (the swipe detector's MoveIntent): the joystick's
// read-out turned into screen ways, its settling guard, and the detector's swipes.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "controls/swipe_controls.h"
#include "controls/t_joy_stick.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "support/fresh_game_test.h"

using namespace corridors;

namespace {

constexpr float kDt = 1.0f / 60;
using S = TJoyStick::TOUCH_STASE;
using SD = SwipeDirection;

class MoveIntentTest : public FreshGameTest {
 protected:
  // Handed out as the MoveIntent interface, so the tests see what the player sees. What it reports
  // about the joystick comes from TJoyStick's static fields, which the tests write directly.
  MoveIntent* input() { return eng::GameObject::create("SwipeControls")->addComponent<SwipeControls>(); }
};

// No frame is stepped between writing the fields and asking, so heldDirection works from the
// values of that moment. The longer axis picks the way and its sign the side: {0.6, 0.3} is Right,
// {-0.9, 0} is Left. Only the down and drag states count, so a released knob at 0.9 gives nothing.
TEST_F(MoveIntentTest, AHeldKnobPointsItsWayOutsideTheDeadZoneOnly) {
  struct Case {
    const char* name;
    S state;
    glm::vec2 output;
    std::optional<SD> held;
  };
  const Case cases[] = {
      {"dragged up", S::STATE_DRAG, {0.1f, 0.8f}, SD::Up},
      {"held down", S::STATE_DOWN, {0.0f, -0.5f}, SD::Down},
      {"dragged right", S::STATE_DRAG, {0.6f, 0.3f}, SD::Right},
      {"dragged left", S::STATE_DRAG, {-0.9f, 0.0f}, SD::Left},
      {"inside the dead zone", S::STATE_DRAG, {0.1f, -0.1f}, std::nullopt},
      {"at the dead zone's edge: still in it", S::STATE_DRAG, {0.0f, 0.199f}, std::nullopt},
      {"released, the knob still out", S::STATE_UP, {0.0f, 0.9f}, std::nullopt},
      {"never touched", S::STATE_NONE, {0.0f, 0.0f}, std::nullopt},
  };
  MoveIntent* moves = input();
  // Fixed by hand so that the 0.199 row lies just inside the dead zone, whatever the default is.
  TJoyStick::DIRECTTION_THREASHOLD_s = 0.2f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TJoyStick::stateTouch = c.state;
    TJoyStick::OUTPUT_POS = c.output;
    EXPECT_EQ(moves->heldDirection(), c.held);
  }
}

TEST_F(MoveIntentTest, AFlickIsTakenOnce) {
  MoveIntent* moves = input();
  EXPECT_EQ(moves->takeFlick(), std::nullopt);
  TJoyStick::flick = TJoyStick4Way::LEFT;
  // Reading uses the flick up by setting it back to NORMAL. Without that, one flick would be
  // reported again at each poll.
  EXPECT_EQ(moves->takeFlick(), SD::Left);
  EXPECT_EQ(moves->takeFlick(), std::nullopt);
  EXPECT_EQ(TJoyStick::flick.get(), TJoyStick4Way::NORMAL);
}

TEST_F(MoveIntentTest, TheJoystickSettlesForItsGuardAfterAPressAndWhileGlidingBack) {
  struct Case {
    const char* name;
    S state;
    float sincePress, sinceRelease;
    bool inUse;
    bool settling;
  };
  // A press is measured by timePress and a release by timeRelease. At exactly 0 a press does not
  // count as settling yet, but a drag does. After a release the joystick must also still be in
  // use: with the knob home, 0.1 seconds is below the guard and still gives false.
  const Case cases[] = {
      {"pressed just now", S::STATE_DOWN, 0.1f, 0, true, true},
      {"pressed, not a frame yet", S::STATE_DOWN, 0.0f, 0, true, false},
      {"held past the guard", S::STATE_DOWN, 0.3f, 0, true, false},
      {"dragged early", S::STATE_DRAG, 0.0f, 0, true, true},
      {"dragged past the guard", S::STATE_DRAG, 0.31f, 0, true, false},
      {"released, gliding back", S::STATE_UP, 1.0f, 0.2f, true, true},
      {"released, glide over", S::STATE_UP, 1.0f, 0.3f, true, false},
      {"released, knob home", S::STATE_UP, 1.0f, 0.1f, false, false},
      {"never touched", S::STATE_NONE, 0.0f, 0.0f, false, false},
  };
  MoveIntent* moves = input();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TJoyStick::stateTouch = c.state;
    TJoyStick::timePress = c.sincePress;
    TJoyStick::timeRelease = c.sinceRelease;
    TJoyStick::IS_USING_TJOYSTICK = c.inUse;
    // The guard is the same literal as in the rows at 0.3, so these meet the limit exactly:
    // settling is over once the guard is reached.
    EXPECT_EQ(moves->joystickSettling(0.3f), c.settling);
  }
}

TEST_F(MoveIntentTest, SwipesReachTheSubscribersUntilTheyUnsubscribe) {
  // Kept under both types: the interface to subscribe through, and the concrete detector to look
  // into its OnSwipe list.
  auto* detector = eng::GameObject::create("SwipeControls")->addComponent<SwipeControls>();
  MoveIntent* moves = detector;
  std::vector<SD> got;
  const MoveIntent::Token token = moves->subscribeSwipes([&got](SD d) { got.push_back(d); }, this);
  // A live subscription has a token other than 0.
  ASSERT_NE(token, 0u);
  // Down in one frame and lifted 200 pixels to the right in the next, with no move between, so the
  // lift position alone has to make the swipe.
  auto swipeRight = [] {
    eng::input().pointerDown(1, {100, 100});
    eng::Engine::get().step(kDt);
    eng::input().pointerUp(1, {300, 100});
    eng::Engine::get().step(kDt);
  };
  swipeRight();
  EXPECT_EQ(got, (std::vector<SD>{SD::Right}));

  moves->unsubscribeSwipes(token);
  swipeRight();
  EXPECT_EQ(got.size(), 1u) << "unsubscribed";
  // Unsubscribing removes the entry itself; a callback that was merely silenced would stay in the
  // list.
  EXPECT_TRUE(detector->OnSwipe.empty());
  moves->unsubscribeSwipes(token);  // twice: harmless
}

}  // namespace
