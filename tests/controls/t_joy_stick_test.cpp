/*
 * Drives a hand-built joystick with pointer events and checks the knob, the press and release
 * times, and the four-way and eight-way readings. A press or drag sets the knob's offset D, held
 * inside the circle of radius DISTANCE; D divided by that radius becomes OUTPUT_POS, from which
 * the readings are taken. After release the knob glides back over many frames and then the
 * joystick counts as idle. State, times and output are static, so they outlive the joystick and
 * the scene; tests begin from a fresh game for that reason. Input takes effect at the next engine
 * step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "controls/t_joy_stick.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "support/fresh_game_test.h"

using namespace corridors;

namespace {

constexpr float kDt = 1.0f / 60;
using S = TJoyStick::TOUCH_STASE;
using W4 = TJoyStick4Way;
using W8 = TJoyStick8Way;

// A joystick centred at (360, 200) on a 720 x 1280 screen (canvas scale 1) with a knob
// of `knobWidth`: with the default percentage the radius is 0.16 of it (20 for 125).
class JoyStickTest : public FreshGameTest {
 protected:
  eng::LogCapture quiet;  // the joystick logs every event

  // Sets up what the joystick needs before it can start: an area that receives pointer events, a
  // knob image, and the three callbacks that hand press, drag and release on to it. init is left
  // to the first step or to the test. The callbacks keep a raw pointer, which works because area
  // and joystick are components of the same object.
  TJoyStick* build(float knobWidth = 125, float percent = 40) {
    auto* canvas = eng::GameObject::create("Canvas");
    canvas->addComponent<eng::Canvas>();
    auto* area = canvas->createChild("Joystick");
    // Anchored to the lower left corner, so with a canvas scale of 1 the position is also the
    // screen position.
    area->addComponent<eng::RectTransform>()->anchorPoint({0, 0}).size({200, 200}).at({360, 200});
    area->addComponent<eng::UIImage>();
    auto* pa = area->addComponent<eng::PointerArea>();
    auto* j = area->addComponent<TJoyStick>();
    auto* knob = area->createChild("Knob");
    knob->addComponent<eng::RectTransform>()->size({knobWidth, knobWidth});
    j->image = knob->addComponent<eng::UIImage>();
    j->DISTANCE_PERCENT_MAX = percent;
    pa->onDown = [j](const eng::PointerEventData& e) { j->ButtonDown(e); };
    pa->onDrag = [j](const eng::PointerEventData& e) { j->ButtonDrag(e); };
    pa->onUp = [j](const eng::PointerEventData& e) { j->ButtonUp(e); };
    return j;
  }
  static void step(int n = 1) {
    for (int i = 0; i < n; ++i) eng::Engine::get().step(kDt);
  }
  // Measured from the centre of the area, the knob's parent, so it can be compared directly with
  // D.
  static glm::vec2 knobPos(TJoyStick* j) { return glm::vec2(j->image->transform().localPosition); }

  const glm::vec2 centre{360, 200};
};

TEST_F(JoyStickTest, InitMeasuresTheKnobAndLogsTheCentreOnce) {
  // A new capture for this test, so that the line count starts from nothing.
  eng::LogCapture log;
  TJoyStick* j = build();
  j->DIRECTTION_THREASHOLD = 0.25f;
  j->init();  // the play controller's call; the start step must not repeat it
  step(2);
  EXPECT_TRUE(j->isInit);
  EXPECT_FLOAT_EQ(j->WIDTH, 125);
  EXPECT_EQ(j->POSISTION, centre);
  EXPECT_EQ(j->POSISTION2, centre);
  EXPECT_FLOAT_EQ(j->DISTANCE, 20);
  EXPECT_FLOAT_EQ(TJoyStick::DIRECTTION_THREASHOLD_s, 0.25f);
  // A single line, although both the explicit call and the start step came by: the second found
  // isInit set and did nothing.
  EXPECT_EQ(log.texts(), std::vector<std::string>{"(360.00, 200.00)"});

  TJoyStick* k = build(300);
  step();  // its own start step runs init
  EXPECT_TRUE(k->isInit);
  EXPECT_NEAR(k->DISTANCE, 0.16f * 300, 1e-4);
}

TEST_F(JoyStickTest, KnobFollowsThePointerInsideTheCircle) {
  TJoyStick* j = build();
  step();
  struct Case {
    glm::vec2 offset, knob;
  };
  // The radius is 20. (30, 40) is 50 long and is scaled by 20 / 50 to (12, 16); (12, 16) is
  // exactly 20 long and is not touched.
  const Case cases[] = {
      {{6, -8}, {6, -8}},    // inside
      {{12, 16}, {12, 16}},  // exactly on the circle: kept as it is
      {{30, 40}, {12, 16}},  // beyond: pulled onto the circle, same direction
      {{-100, 0}, {-20, 0}}, {{0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y);
    eng::input().pointerDown(1, centre + c.offset);
    step();
    EXPECT_NEAR(j->D.x, c.knob.x, 1e-5);
    EXPECT_NEAR(j->D.y, c.knob.y, 1e-5);
    // Compared exactly, as the knob's place is D itself and not a second calculation.
    EXPECT_EQ(knobPos(j), j->D);
    EXPECT_EQ(j->image->transform().localPosition.z, 0);
    // The output is the offset over the radius, so it has a length of at most 1: (6, -8) gives
    // (0.3, -0.4).
    EXPECT_NEAR(TJoyStick::OUTPUT_POS.get().x, c.knob.x / 20, 1e-6);
    EXPECT_NEAR(TJoyStick::OUTPUT_POS.get().y, c.knob.y / 20, 1e-6);
    eng::input().pointerUp(1, centre + c.offset);
    step();
  }
  // Exactly on the circle the offset is kept bit for bit (a rescale would give 15.000001).
  j->DISTANCE = 25;
  // (15, 20) is exactly 25 long, the radius set just above for this check. Changing the field
  // after init is enough, as init does not run again to overwrite it.
  eng::input().pointerDown(1, centre + glm::vec2(15, 20));
  step();
  EXPECT_EQ(j->D, glm::vec2(15, 20));
  eng::input().pointerUp(1, centre + glm::vec2(15, 20));
  step();
  // Back to the measured radius, which the drag below counts on.
  j->DISTANCE = 20;

  // A drag beyond the circle is clamped too.
  eng::input().pointerDown(1, centre + glm::vec2(5, 0));
  step();
  eng::input().pointerMove(1, centre + glm::vec2(0, 300));
  step();
  EXPECT_EQ(TJoyStick::stateTouch, S::STATE_DRAG);
  EXPECT_EQ(knobPos(j), glm::vec2(0, 20));
  EXPECT_EQ(TJoyStick::OUTPUT_POS, glm::vec2(0, 1));
}

TEST_F(JoyStickTest, PressTimeAndStateFollowThePointerAndFreezeWhenIdle) {
  TJoyStick* j = build();
  step();
  EXPECT_EQ(TJoyStick::stateTouch, S::STATE_NONE);
  // 50 px up is beyond the radius, so the knob is held at (0, 20).
  eng::input().pointerDown(1, centre + glm::vec2(0, 50));
  step();
  EXPECT_EQ(TJoyStick::stateTouch, S::STATE_DOWN);
  EXPECT_TRUE(TJoyStick::IS_USING_TJOYSTICK);
  EXPECT_FALSE(j->is_not_hold);
  // The press sets the time to 0 and the same frame then adds its own length, so after n frames
  // held it is n frames long.
  EXPECT_FLOAT_EQ(TJoyStick::timePress, kDt);  // 0 at the press, then this frame
  step(9);
  EXPECT_NEAR(TJoyStick::timePress, 10 * kDt, 1e-5);
  EXPECT_EQ(knobPos(j), glm::vec2(0, 20));  // held: no glide back
  eng::input().pointerMove(1, centre + glm::vec2(50, 0));
  step();
  EXPECT_EQ(TJoyStick::stateTouch, S::STATE_DRAG);
  eng::input().pointerUp(1, centre + glm::vec2(50, 0));
  step();
  EXPECT_EQ(TJoyStick::stateTouch, S::STATE_UP);
  EXPECT_TRUE(j->is_not_hold);
  // More than enough for the glide, which takes 56 frames from the edge of the circle along an
  // axis.
  step(100);
  ASSERT_FALSE(TJoyStick::IS_USING_TJOYSTICK);
  // The glide stops when the rest is small and does not set it to zero, so the checks below
  // compare with the remembered values and not with 0.
  EXPECT_NE(j->D, glm::vec2(0));  // rests at the small remaining offset

  const float frozen = TJoyStick::timePress;
  const glm::vec2 rest = TJoyStick::OUTPUT_POS;
  // The area covers 260 to 460 by 100 to 300, so this finger never touches it. Neither it nor the
  // key may restart the clock or change the state.
  eng::input().pointerDown(2, {600, 1000});  // a swipe elsewhere, and keys
  step();
  eng::input().pointerUp(2, {600, 700});
  eng::input().keyDown(eng::Key::W);
  step(30);
  EXPECT_EQ(TJoyStick::timePress, frozen);
  EXPECT_EQ(TJoyStick::OUTPUT_POS, rest);
  EXPECT_EQ(TJoyStick::stateTouch, S::STATE_UP);

  // A press during the glide takes the knob straight back to the finger.
  eng::input().pointerDown(1, centre + glm::vec2(-50, 0));
  step();
  eng::input().pointerUp(1, centre + glm::vec2(-50, 0));
  // Three frames leave the knob well on its way, with the joystick still in use.
  step(3);
  eng::input().pointerDown(1, centre + glm::vec2(0, -8));
  step(5);
  // The offset equals the finger's at once: nothing of the glide is blended in, even after five
  // frames.
  EXPECT_EQ(knobPos(j), glm::vec2(0, -8));
  EXPECT_EQ(TJoyStick::stateTouch, S::STATE_DOWN);
}

TEST_F(JoyStickTest, ReturnTakesAFixedNumberOfFrames) {
  struct Case {
    glm::vec2 offset;
    int toDeadZone, toIdle;
  };
  // A diagonal press is clamped to about 14.1 on each axis instead of 20. The dead zone looks at
  // the axes one by one, so the knob gets there in 16 frames and not 20, and the end of the glide
  // comes four frames sooner as well.
  const Case cases[] = {
      {{100, 0}, 20, 56},
      {{0, -100}, 20, 56},
      {{100, 100}, 16, 52},
      {{-100, 100}, 16, 52},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y);
    // Each row needs a fresh game: the flag that the loop waits on is static and would carry over.
    SetUp();
    build();
    step();
    eng::input().pointerDown(1, centre + c.offset);
    step();
    eng::input().pointerUp(1, centre + c.offset);
    int deadZone = 0, idle = 0;
    // Frame 1 is the one that handles the release. The limit of 200 ends the loop if the knob
    // never settles; `idle` then stays 0 and the check fails.
    for (int frame = 1; frame <= 200 && !idle; ++frame) {
      step();
      // Keeps the first frame in the dead zone only.
      if (!deadZone && TJoyStick::Get4Way() == W4::NORMAL) deadZone = frame;
      if (!TJoyStick::IS_USING_TJOYSTICK) idle = frame;
    }
    EXPECT_EQ(deadZone, c.toDeadZone);
    EXPECT_EQ(idle, c.toIdle);
  }
}

// The release time starts at the release and runs while the knob glides back; the
// glide counts as "just released" for at most the asked seconds, and never once idle.
TEST_F(JoyStickTest, ReleaseTimeRunsWhileTheKnobGlidesBack) {
  build();
  step();
  EXPECT_FALSE(TJoyStick::releaseGliding(0.3f)) << "never used";
  eng::input().pointerDown(1, centre + glm::vec2(100, 0));
  step(30);
  EXPECT_FALSE(TJoyStick::releaseGliding(0.3f)) << "held";
  eng::input().pointerUp(1, centre + glm::vec2(100, 0));
  step();
  // As with the press time, the frame of the release already counts.
  EXPECT_FLOAT_EQ(TJoyStick::timeRelease, kDt);
  EXPECT_TRUE(TJoyStick::releaseGliding(0.3f));
  step(16);
  // 17 frames are 0.283 s, still inside the 0.3 s asked for; the next step brings 0.3 s and ends
  // it.
  EXPECT_NEAR(TJoyStick::timeRelease, 17 * kDt, 1e-5);
  EXPECT_TRUE(TJoyStick::releaseGliding(0.3f));
  step();
  EXPECT_FALSE(TJoyStick::releaseGliding(0.3f)) << "0.3 s after the release, the knob still on its way";
  EXPECT_TRUE(TJoyStick::IS_USING_TJOYSTICK);
  // The same moment with a longer limit is true again, which shows that the time ran out above and
  // not the glide.
  EXPECT_TRUE(TJoyStick::releaseGliding(10.0f));
  // With the 18 frames before, 78 in all, past the 56 of the whole glide.
  step(60);
  ASSERT_FALSE(TJoyStick::IS_USING_TJOYSTICK);
  EXPECT_FALSE(TJoyStick::releaseGliding(10.0f)) << "the knob is back";
  const float frozen = TJoyStick::timeRelease;
  step(10);
  EXPECT_EQ(TJoyStick::timeRelease, frozen);
  EXPECT_EQ(TJoyStick::stateTouch, S::STATE_UP);
}

TEST_F(JoyStickTest, ZeroRadiusNeverDeflectsAndSaysSoOnce) {
  // Either a knob without width or a percentage of 0 makes the radius 0. The output is the offset
  // over the radius, so this case must be caught before the division, or the output would be no
  // number.
  const float knobs[][2] = {{0, 40}, {125, 0}};  // width, percentage
  for (const auto& k : knobs) {
    SetUp();
    eng::LogCapture log;
    TJoyStick* j = build(k[0], k[1]);
    step();
    eng::input().pointerDown(1, centre + glm::vec2(30, 40));
    step();
    eng::input().pointerMove(1, centre + glm::vec2(-30, 40));
    step();
    EXPECT_EQ(TJoyStick::OUTPUT_POS, glm::vec2(0));
    EXPECT_EQ(knobPos(j), glm::vec2(0));
    eng::input().pointerUp(1, centre);
    step(2);
    EXPECT_FALSE(TJoyStick::IS_USING_TJOYSTICK);
    EXPECT_EQ(TJoyStick::Get4Way(), W4::NORMAL);
    int errors = 0;
    // Only errors are counted, as the joystick also logs its ordinary events. Two pointer events
    // reach it with a zero radius, and still there is one message.
    for (const auto& l : log.lines()) errors += l.level == eng::LogLevel::Error;
    EXPECT_EQ(errors, 1);
  }
}

TEST_F(JoyStickTest, StateOutlivesTheSceneAndANewJoystickSettles) {
  eng::Engine::get().registerScene("Scene", [this] { build(); });
  // Loading the scene a second time below builds a new joystick through the same function, while
  // the static fields stay.
  ASSERT_TRUE(eng::Engine::get().loadSceneNow("Scene"));
  step();
  eng::input().pointerDown(1, centre + glm::vec2(100, 0));
  step();
  eng::input().pointerUp(1, centre + glm::vec2(100, 0));
  step();
  // The first joystick must still be gliding here, or the check after the reload would prove
  // nothing.
  ASSERT_TRUE(TJoyStick::IS_USING_TJOYSTICK);
  // Drops input left from the old scene, so that the new joystick gets no event of its own.
  eng::input().clear();
  ASSERT_TRUE(eng::Engine::get().loadSceneNow("Scene"));
  step();
  // The new knob starts at its centre, so one frame is enough to clear the flag taken over from
  // the old one. The state keeps its last value and does not go back to STATE_NONE.
  EXPECT_FALSE(TJoyStick::IS_USING_TJOYSTICK);
  EXPECT_EQ(TJoyStick::stateTouch, S::STATE_UP);
}

TEST(JoyStickReading, BeforeInitACentredJoystickReadsDownAndRight) {
  freshGame();
  // With no init the threshold has not been set, so (0, 0) does not count as dead zone. The
  // four-way tie goes to the vertical axis, and 0 is not up, hence DOWN; the eight-way angle of
  // (0, 0) is 0, hence RIGHT.
  EXPECT_EQ(TJoyStick::Get4Way(), W4::DOWN);
  EXPECT_EQ(TJoyStick::Get8Way(), W8::RIGHT);
}

TEST(JoyStickReading, FourWays) {
  struct Case {
    glm::vec2 v;
    W4 expected;
  };
  // A part of 0.2 is already outside the dead zone, 0.19 is not. Outside it the larger part
  // decides and a tie goes to the vertical one, so (0.5, 0.5) is UP and (-0.3, 0.29) is LEFT.
  const Case cases[] = {
      {{0.5f, 0.5f}, W4::UP},    {{0.5f, -0.5f}, W4::DOWN},  {{-0.5f, 0.5f}, W4::UP},   {{0.19f, 0.1f}, W4::NORMAL},
      {{0.2f, 0.1f}, W4::RIGHT}, {{-0.3f, 0.29f}, W4::LEFT}, {{0.1f, -0.3f}, W4::DOWN}, {{0.0f, 0.19f}, W4::NORMAL},
      {{0, 0}, W4::NORMAL},      {{1, 0}, W4::RIGHT},        {{0, 1}, W4::UP},
  };
  freshGame();
  TJoyStick::DIRECTTION_THREASHOLD_s = 0.2f;
  for (const Case& c : cases) {
    TJoyStick::OUTPUT_POS = c.v;
    EXPECT_EQ(TJoyStick::Get4Way(), c.expected) << c.v.x << ", " << c.v.y;
  }
  // Puts the static fields back, as this test has no fixture to do it for the next one.
  freshGame();
}

TEST(JoyStickReading, EightWays) {
  struct Case {
    double degrees;
    W8 expected;
  };
  // The borders are not mirrored about the axis: RIGHT ends between 22.0 and 22.1 degrees going up
  // but between -22.9 and -23.1 going down, so 22.5 is UP_RIGHT while -22.5 is still RIGHT. LEFT
  // spans the jump from 180 to -180.
  const Case cases[] = {
      {0, W8::RIGHT},
      {22.0, W8::RIGHT},
      {22.1, W8::UP_RIGHT},
      {22.5, W8::UP_RIGHT},
      {45, W8::UP_RIGHT},
      {67.1, W8::UP},
      {90, W8::UP},
      {112.1, W8::UP_LEFT},
      {135, W8::UP_LEFT},
      {156.9, W8::UP_LEFT},
      {157.1, W8::LEFT},
      {180, W8::LEFT},
      {-157.9, W8::DOWN_LEFT},
      {-158.1, W8::LEFT},
      {-135, W8::DOWN_LEFT},
      {-113.1, W8::DOWN_LEFT},
      {-112.9, W8::DOWN},
      {-90, W8::DOWN},
      {-67.9, W8::DOWN_RIGHT},
      {-45, W8::DOWN_RIGHT},
      {-23.1, W8::DOWN_RIGHT},
      {-22.9, W8::RIGHT},
      {-22.5, W8::RIGHT},
  };
  freshGame();
  TJoyStick::DIRECTTION_THREASHOLD_s = 0.2f;
  const double pi = 3.14159265358979323846;
  for (const Case& c : cases) {
    double r = c.degrees * pi / 180;
    // On the unit circle the larger part is at least 0.7, so no row can fall into the dead zone of
    // 0.2.
    TJoyStick::OUTPUT_POS = glm::vec2(static_cast<float>(std::cos(r)), static_cast<float>(std::sin(r)));
    EXPECT_EQ(TJoyStick::Get8Way(), c.expected) << c.degrees << " degrees";
  }
  // The dead zone is a square.
  TJoyStick::OUTPUT_POS = {0.19f, 0.19f};
  // (0.19, 0.19) is 0.27 long and still reads NORMAL: each part is compared with 0.2, not the
  // length. One part at 0.2 is enough to leave the zone, and then both parts give the angle.
  EXPECT_EQ(TJoyStick::Get8Way(), W8::NORMAL);
  TJoyStick::OUTPUT_POS = {0.19f, 0.2f};
  EXPECT_EQ(TJoyStick::Get8Way(), W8::UP_RIGHT);
  TJoyStick::OUTPUT_POS = {-0.19f, -0.2f};
  EXPECT_EQ(TJoyStick::Get8Way(), W8::DOWN_LEFT);
  freshGame();
}

}  // namespace
