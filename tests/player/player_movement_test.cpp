// Player movement on the real play scene (Easy 1): slides, buffering, reversal, turning
// in place, the joystick guard and swipes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/transform.h"
#include "maze/maze_directions.h"
#include "play_fixture.h"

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
    EXPECT_NEAR(glm::distance(Player::instance->transform().position(),
                              Maze::instance->GetCell(c.end)->transform().position()),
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
    EXPECT_EQ(Player::instance->directionKeyWating, c.second == eng::Key::D ? MazeDirection::East : MazeDirection::South);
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
  } steps[] = {{eng::Key::Q, MazeDirection::West}, {eng::Key::Q, MazeDirection::South},
               {eng::Key::E, MazeDirection::West}, {eng::Key::E, MazeDirection::North},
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

// The same key press, under each joystick state: taken or ignored.
TEST_F(PlayerMovementTest, JoystickGuardIgnoresInputRightAfterAPressAndAfterARelease) {
  using S = TJoyStick::TOUCH_STASE;
  struct Case {
    S state;
    float pressTime;
    bool taken;
  } cases[] = {
      {S::STATE_NONE, 0.0f, true},  {S::STATE_UP, 5.0f, false},  {S::STATE_DOWN, 0.0f, true},
      {S::STATE_DOWN, 0.1f, false}, {S::STATE_DOWN, 0.3f, true}, {S::STATE_DRAG, 0.0f, false},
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

  TJoyStick::stateTouch = TJoyStick::TOUCH_STASE::STATE_UP;  // the joystick was just let go
  swipe({360, 500}, {160, 500});
  step(2);
  EXPECT_TRUE(idle());
  EXPECT_EQ(cell(), IntVector2(2, 9));

  TJoyStick::stateTouch = TJoyStick::TOUCH_STASE::STATE_NONE;
  swipe({360, 700}, {360, 450});  // down
  ASSERT_TRUE(until([this] { return idle(); }, 120));
  EXPECT_EQ(cell(), IntVector2(2, 10));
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
  auto swing = [&] { return glm::degrees(2.0f * std::acos(std::min(1.0f, std::fabs(leg->transform().localRotation.w)))); };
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
