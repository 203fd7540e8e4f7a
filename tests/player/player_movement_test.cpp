// Player movement on the real play scene (Easy 1): slides, buffering, reversal, turning
// in place, the joystick guard and swipes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/transform.h"
#include "maze/maze_directions.h"
#include "play_fixture.h"

using namespace corridors;

namespace {

using PlayerMovementTest = PlayFixture;

float yawOf(const glm::quat& q) {
  const glm::vec3 f = q * glm::vec3(0, 0, 1);
  return glm::degrees(std::atan2(f.x, f.z));
}
float modelYaw() { return yawOf(Player::instance->HandleCharacter->transform().rotation()); }

// From the start cell (0, 9) of Easy 1: where a slide stops, and which way the model faces.
TEST_F(PlayerMovementTest, OneInputSlidesToTheNextJunctionOrStaysAtAWall) {
  struct Case {
    eng::Key key;
    IntVector2 end;
    MazeDirection heading;
    float yaw;
  } cases[] = {
      {eng::Key::W, {0, 7}, MazeDirection::North, 0},
      {eng::Key::Right, {2, 9}, MazeDirection::East, 90},
      {eng::Key::S, {0, 9}, MazeDirection::South, 180},  // wall
      {eng::Key::A, {0, 9}, MazeDirection::West, -90},   // the entrance leads out of the grid
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(eng::keyName(c.key));
    SetUp();
    openPlayable(0, 1);
    key(c.key);
    EXPECT_EQ(played("move"), 1) << "every input starts a walk and its sound, a blocked one too";
    if (c.end != IntVector2(0, 9)) {
      EXPECT_FALSE(Player::instance->isCanmove);
      EXPECT_TRUE(Player::instance->anim->GetBool("IsRun"));
    }
    ASSERT_TRUE(until([this] { return idle(); }, 120));
    EXPECT_EQ(cell(), c.end);
    EXPECT_EQ(Player::instance->currentDirection, c.heading);
    run(0.5f);
    EXPECT_NEAR(std::fabs(std::remainder(modelYaw() - c.yaw, 360.0f)), 0.0f, 1.0f);
    EXPECT_NEAR(
        glm::distance(Player::instance->transform().position(), Maze::instance->GetCell(c.end)->transform().position()),
        0.0f, 1e-4f);
  }
}

TEST_F(PlayerMovementTest, WalksLinearlyAtPointFourSecondsPerCellWithTheLoopSound) {
  openPlayable(0, 1);
  const glm::vec3 from = Player::instance->transform().position();
  key(eng::Key::D);  // two cells east: 0.8 s
  EXPECT_EQ(played("move"), 1);
  run(0.4f);
  EXPECT_NEAR(Player::instance->transform().position().x - from.x, 1.0f, 0.05f) << "half way after half the time";
  EXPECT_FALSE(idle());
  run(0.45f);
  EXPECT_TRUE(idle());
  EXPECT_EQ(cell(), IntVector2(2, 9));
  EXPECT_FALSE(SoundEngine::instance->audioSourceFXLoop->isPlaying()) << "the walking sound stops with the walk";
}

TEST_F(PlayerMovementTest, InputDuringAWalkIsBufferedAndRunAtItsEnd) {
  struct Case {
    const char* what;
    eng::Key second;
    IntVector2 end;
    MazeDirection heading;
  } cases[] = {
      {"same way: slides on, here into a wall", eng::Key::D, {2, 9}, MazeDirection::East},
      {"across: turns into the open side", eng::Key::S, {2, 10}, MazeDirection::South},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    openPlayable(0, 1);
    key(eng::Key::D);
    run(0.2f);
    key(c.second);
    EXPECT_EQ(Player::instance->directionKeyWating,
              c.second == eng::Key::D ? MazeDirection::East : MazeDirection::South);
    ASSERT_TRUE(until([this] { return idle(); }, 240));
    EXPECT_EQ(cell(), c.end);
    EXPECT_EQ(Player::instance->currentDirection, c.heading);
    EXPECT_EQ(Player::instance->directionKeyWating, MazeDirection::None);
    EXPECT_EQ(played("move"), 1) << "a buffered slide keeps the one loop going";
  }
}

// East from (0, 9) to (2, 9); West at 0.6 s (inside cell 1) walks back to (0, 9), then the
// buffered West runs there (a zero-length walk at the entrance).
TEST_F(PlayerMovementTest, OppositeInputTurnsTheWalkBack) {
  openPlayable(0, 1);
  key(eng::Key::D);
  run(0.6f);
  key(eng::Key::A);
  EXPECT_EQ(cell(), IntVector2(1, 9)) << "the cell under the player";
  EXPECT_EQ(Player::instance->targetCell->coordinates, IntVector2(0, 9)) << "back to where the walk began";
  EXPECT_EQ(Player::instance->currentDirection, MazeDirection::East) << "the heading stays until the next slide";
  const float x0 = Player::instance->transform().position().x;
  step(3);
  EXPECT_LT(Player::instance->transform().position().x, x0);
  run(0.5f);
  EXPECT_NEAR(modelYaw(), -90.0f, 1.0f) << "the model turned round";
  ASSERT_TRUE(until([this] { return idle(); }, 240));
  EXPECT_EQ(cell(), IntVector2(0, 9));
  EXPECT_EQ(Player::instance->currentDirection, MazeDirection::West);
}

// A second West during the walk back is again opposite to the heading (still East): the
// player walks back towards (1, 9), still facing West, then slides West to (0, 9).
TEST_F(PlayerMovementTest, ASecondReversalWalksBackTowardsTheFirstReversalCell) {
  openPlayable(0, 1);
  key(eng::Key::D);
  run(0.6f);
  key(eng::Key::A);
  run(0.3f);  // back past the centre of (1, 9), inside (0, 9)
  key(eng::Key::A);
  EXPECT_EQ(cell(), IntVector2(0, 9));
  EXPECT_EQ(Player::instance->targetCell->coordinates, IntVector2(1, 9));
  const float x0 = Player::instance->transform().position().x;
  step(3);
  EXPECT_GT(Player::instance->transform().position().x, x0) << "walking east again";
  run(0.5f);
  EXPECT_NEAR(modelYaw(), -90.0f, 1.0f) << "while facing west";
  ASSERT_TRUE(until([this] { return idle(); }, 240));
  EXPECT_EQ(cell(), IntVector2(0, 9));
}

TEST_F(PlayerMovementTest, QAndETurnTheWholePlayerInPlace) {
  openPlayable(0, 1);
  struct Step {
    eng::Key key;
    MazeDirection heading;
  } steps[] = {{eng::Key::Q, MazeDirection::West},
               {eng::Key::Q, MazeDirection::South},
               {eng::Key::E, MazeDirection::West},
               {eng::Key::E, MazeDirection::North},
               {eng::Key::E, MazeDirection::East}};
  for (const Step& s : steps) {
    key(s.key);
    EXPECT_EQ(Player::instance->currentDirection, s.heading);
    const glm::quat want = MazeDirections::ToRotation(s.heading);
    EXPECT_NEAR(std::fabs(glm::dot(Player::instance->transform().localRotation, want)), 1.0f, 1e-5f);
    EXPECT_TRUE(Player::instance->isCanmove);
    EXPECT_EQ(cell(), IntVector2(0, 9));
  }
}

// The same key press, under each joystick state: taken or ignored. A release whose knob
// is back in the centre guards nothing (the glide itself: JoystickReleaseGuards...).
TEST_F(PlayerMovementTest, JoystickGuardIgnoresInputRightAfterAPressAndAfterARelease) {
  using S = TJoyStick::TOUCH_STASE;
  struct Case {
    S state;
    float pressTime;
    bool taken;
  } cases[] = {
      {S::STATE_NONE, 0.0f, true},   {S::STATE_UP, 5.0f, true},   {S::STATE_DOWN, 0.0f, true},
      {S::STATE_DOWN, 0.1f, false},  {S::STATE_DOWN, 0.3f, true}, {S::STATE_DRAG, 0.0f, false},
      {S::STATE_DRAG, 0.29f, false}, {S::STATE_DRAG, 0.3f, true},
  };
  openPlayable(0, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << toString(c.state) << " " << c.pressTime);
    TJoyStick::stateTouch = c.state;
    TJoyStick::timePress = c.pressTime;
    key(eng::Key::D);
    EXPECT_EQ(Player::instance->chektouch, !c.taken);
    EXPECT_EQ(!Player::instance->isCanmove, c.taken);
    if (!c.taken) continue;
    ASSERT_TRUE(until([this] { return idle(); }, 120));
    TJoyStick::stateTouch = S::STATE_NONE;
    slide(eng::Key::A);  // back to the start cell
    ASSERT_EQ(cell(), IntVector2(0, 9));
  }
}

TEST_F(PlayerMovementTest, JoystickHeldOutsideItsDeadZoneRepeatsItsDirection) {
  openPlayable(0, 1);
  TJoyStick::stateTouch = TJoyStick::TOUCH_STASE::STATE_DRAG;
  TJoyStick::timePress = 1.0f;
  TJoyStick::OUTPUT_POS = glm::vec2(0.0f, 0.9f);  // up
  ASSERT_TRUE(until([this] { return cell() == IntVector2(0, 7); }, 120));
  run(1.0f);
  EXPECT_EQ(cell(), IntVector2(0, 7)) << "held against the north wall of (0, 7)";
  EXPECT_TRUE(Player::instance->anim->GetBool("IsRun")) << "zero-length walks follow each other";
  TJoyStick::OUTPUT_POS = glm::vec2(0);
  ASSERT_TRUE(until([this] { return idle(); }, 60));
}

TEST_F(PlayerMovementTest, SwipesMoveThePlayerAbsolutelyUnlessTheJoystickGuards) {
  openPlayable(0, 1);
  ASSERT_NE(SwipeControls::instance, nullptr);
  EXPECT_EQ(SwipeControls::instance->OnSwipe.size(), 1u);
  swipe({360, 500}, {560, 520});  // right
  ASSERT_TRUE(until([this] { return idle(); }, 120));
  EXPECT_EQ(cell(), IntVector2(2, 9));

  TJoyStick::stateTouch = TJoyStick::TOUCH_STASE::STATE_DRAG;  // another finger just took the joystick
  TJoyStick::timePress = 0.1f;
  swipe({360, 500}, {160, 500});
  step(2);
  EXPECT_TRUE(idle());
  EXPECT_EQ(cell(), IntVector2(2, 9));

  TJoyStick::stateTouch = TJoyStick::TOUCH_STASE::STATE_UP;  // let go long ago
  swipe({360, 700}, {360, 450});                             // down
  ASSERT_TRUE(until([this] { return idle(); }, 120));
  EXPECT_EQ(cell(), IntVector2(2, 10));
}

// The finger that lets the joystick go and the knob's glide back are no input; from 0.3 s
// after the release swipes and keys work again (they used to stay off until the next press).
TEST_F(PlayerMovementTest, JoystickReleaseGuardsOnlyTheGlideBack) {
  openPlayable(0, 1);
  eng::GameObject* area = eng::world().find("Joystick");
  ASSERT_NE(area, nullptr);
  TJoyStick* stick = area->getComponent<TJoyStick>();
  const glm::vec2 c = stick->POSISTION2;
  const float r = stick->DISTANCE;
  // Pressed left of the centre, held down: both against walls of the start cell. The
  // finger's own stroke, from the press to the release, is a swipe to the east.
  const glm::vec2 from = c + glm::vec2(-70, 0), to = c + glm::vec2(0, -r);
  ASSERT_TRUE(area->getComponent<eng::RectTransform>()->screenRect().contains(from));
  ASSERT_GE(glm::length(to - from), SwipeControls::instance->swipeThreshold);
  eng::input().pointerDown(5, from);
  step();
  eng::input().pointerMove(5, to);
  run(0.5f);
  EXPECT_EQ(TJoyStick::Get4Way(), TJoyStick4Way::DOWN);
  const int swipes = SwipeControls::instance->swipeCount;
  eng::input().pointerUp(5, to);
  step();
  EXPECT_EQ(SwipeControls::instance->swipeCount, swipes + 1) << "the detector saw the stroke";
  EXPECT_TRUE(Player::instance->chektouch);
  key(eng::Key::D);
  swipe({360, 500}, {560, 500});
  ASSERT_TRUE(until([this] { return idle(); }, 60));
  EXPECT_EQ(cell(), IntVector2(0, 9)) << "release, key and swipe during the glide all swallowed";
  EXPECT_EQ(Player::instance->currentDirection, MazeDirection::South);

  step(static_cast<int>(0.3f * 60) - 9);  // the key and the swipe took 9 frames of the 0.3 s
  EXPECT_FALSE(Player::instance->chektouch);
  EXPECT_TRUE(TJoyStick::IS_USING_TJOYSTICK) << "the knob is still on its way back";
  EXPECT_EQ(TJoyStick::stateTouch, TJoyStick::TOUCH_STASE::STATE_UP);
  slide(eng::Key::D);
  EXPECT_EQ(cell(), IntVector2(2, 9));
  swipe({560, 500}, {360, 500});
  ASSERT_TRUE(until([this] { return idle(); }, 120));
  EXPECT_EQ(cell(), IntVector2(0, 9));
}

// Two fingers zoom; neither finger's stroke moves or turns the character.
TEST_F(PlayerMovementTest, APinchNeitherMovesNorTurnsTheCharacter) {
  openPlayable(0, 1);
  const float fov = cameraState()["fov"].get<float>();
  enum Lift { Together, FirstFirst, SecondFirst };
  struct Pinch {
    const char* what;
    glm::vec2 a0, a1, b0, b1;  // first and second finger, from and to
    Lift lift;
  } pinches[] = {
      {"together, lifted at once (the first finger's stroke: east)",
       {160, 500},
       {310, 500},
       {560, 500},
       {410, 500},
       Together},
      {"apart, the first lifted first (north)", {330, 600}, {330, 900}, {390, 500}, {390, 300}, FirstFirst},
      {"the second lifted first (south, a wall: would turn)",
       {300, 600},
       {300, 300},
       {420, 600},
       {600, 600},
       SecondFirst},
  };
  for (const Pinch& p : pinches) {
    SCOPED_TRACE(p.what);
    eng::input().pointerDown(1, p.a0);
    step();
    eng::input().pointerDown(2, p.b0);
    step();
    for (int i = 1; i <= 6; ++i) {
      eng::input().pointerMove(1, p.a0 + (p.a1 - p.a0) * (i / 6.0f));
      eng::input().pointerMove(2, p.b0 + (p.b1 - p.b0) * (i / 6.0f));
      step();
    }
    eng::input().pointerUp(p.lift == SecondFirst ? 2 : 1, p.lift == SecondFirst ? p.b1 : p.a1);
    if (p.lift != Together) step();
    eng::input().pointerUp(p.lift == SecondFirst ? 1 : 2, p.lift == SecondFirst ? p.a1 : p.b1);
    step(3);
    EXPECT_TRUE(idle());
    EXPECT_EQ(cell(), IntVector2(0, 9));
    EXPECT_EQ(Player::instance->currentDirection, MazeDirection::North);
    EXPECT_EQ(SwipeControls::instance->swipeCount, 0);
  }
  EXPECT_NE(cameraState()["fov"].get<float>(), fov) << "the pinches zoomed";
  swipe({360, 500}, {560, 500});
  ASSERT_TRUE(until([this] { return idle(); }, 120));
  EXPECT_EQ(cell(), IntVector2(2, 9)) << "one finger swipes again";
}

TEST_F(PlayerMovementTest, GuideHidesHalfASecondAfterTheFirstMoveToAnotherCell) {
  openPlayable(0, 1);
  ASSERT_TRUE(panel("guide"));
  slide(eng::Key::S);  // blocked: no move
  run(0.6f);
  EXPECT_TRUE(panel("guide"));
  EXPECT_EQ(stored("IS__GUIDE"), -999);
  key(eng::Key::D);
  EXPECT_EQ(stored("IS__GUIDE"), 0);
  EXPECT_TRUE(log.contains("Aaa"));
  run(0.45f);
  EXPECT_TRUE(panel("guide"));
  run(0.1f);
  EXPECT_FALSE(panel("guide"));
}

TEST_F(PlayerMovementTest, AnimatorSwingsTheLimbsWhileRunningAndBreathesWhenIdle) {
  openPlayable(0, 1);
  Animator* a = Player::instance->anim.get();
  eng::GameObject* leg = a->legLeft.get();
  ASSERT_NE(leg, nullptr);
  auto swing = [&] {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::fabs(leg->transform().localRotation.w))));
  };
  run(0.3f);  // the walk-in's running pose has blended out
  float most = 0;
  for (int i = 0; i < 30; ++i) {
    step();
    most = std::max(most, swing());
  }
  EXPECT_LT(most, 1.0f) << "idle legs stay still";
  key(eng::Key::W);  // two cells: 0.8 s of running
  for (int i = 0; i < 30; ++i) {
    step();
    most = std::max(most, swing());
  }
  EXPECT_GT(most, 20.0f);
  EXPECT_GT(a->runWeight(), 0.9f);
}

}  // namespace
