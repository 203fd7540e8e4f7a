// Input that is never lost and always answered: the joystick flick, the blocked input's
// bump, thud and vibration, the haptic ticks, and an attempt paused when the app goes away.
#include <gtest/gtest.h>

#include "controls/controls_state.h"
#include "engine/services.h"
#include "game/attempt.h"
#include "play_fixture.h"

using namespace corridors;

namespace {

class AnswersTest : public PlayFixture {
 protected:
  eng::RecordingServices& services() { return static_cast<eng::RecordingServices&>(eng::services()); }
  TJoyStick* stick() {
    eng::GameObject* area = eng::world().find("Joystick");
    return area ? area->getComponent<TJoyStick>() : nullptr;
  }
  // One finger on the joystick's centre, pushed by `push` over two frames and held for
  // `frames` frames in all, then lifted there.
  void joystickStroke(glm::vec2 push, int frames) {
    const glm::vec2 c = stick()->POSISTION2;
    eng::input().pointerDown(6, c);
    step();
    eng::input().pointerMove(6, c + push * 0.5f);
    step();
    eng::input().pointerMove(6, c + push);
    step(std::max(1, frames - 2));
    eng::input().pointerUp(6, c + push);
    step();
  }
  glm::vec3 modelPlace() { return Player::instance->HandleCharacter->transform().localPosition; }
};

TEST_F(AnswersTest, AJoystickFlickIsExactlyOneMove) {
  struct Case {
    const char* what;
    glm::vec2 push;  // in radii
    int frames;      // finger down
    IntVector2 cell;
    int slides;
  } cases[] = {
      {"up, 0.1 s", {0, 1}, 6, {0, 7}, 1},
      {"right, 0.25 s", {1, 0}, 15, {2, 9}, 1},
      {"right, barely past the dead zone", {0.3f, 0}, 6, {2, 9}, 1},
      {"inside the dead zone", {0.1f, 0}, 6, {0, 9}, 0},
      {"held 0.6 s: the held knob's move, once", {0, 1}, 36, {0, 7}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    openPlayable(0, 1);
    const float r = stick()->DISTANCE;
    ASSERT_GT(r, 0);
    EXPECT_EQ(controlsState(SwipeControls::instance)["joystick"]["radius"], std::round(r * 1000.0) / 1000.0);
    joystickStroke(c.push * r * 1.05f, c.frames);
    ASSERT_TRUE(until([this] { return idle(); }, 240));
    run(0.5f);
    EXPECT_EQ(cell(), c.cell);
    EXPECT_EQ(Attempt::current().slides(), c.slides);
  }
}

TEST_F(AnswersTest, ABlockedInputBumpsThudsAndVibrates) {
  struct Case {
    bool haptics;
  } cases[] = {{true}, {false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.haptics ? "haptics on" : "haptics off");
    SetUp();
    PlayerSettings::setHaptics(c.haptics);
    openPlayable(0, 1);
    EXPECT_TRUE(playerState()["blocked"].is_null());
    const glm::vec3 rest = modelPlace();
    services().vibrations.clear();
    key(eng::Key::S);  // the start cell's south wall
    EXPECT_EQ(played("thud"), 1);
    EXPECT_EQ(played("click"), 0);
    EXPECT_EQ(playerState()["blocked"], 0);
    step(3);
    EXPECT_LT(modelPlace().z, rest.z - 0.02f) << "leans toward the south wall (south is -z)";
    EXPECT_NEAR(modelPlace().x, rest.x, 1e-4f);
    step(6);  // 0.15 s after the input
    EXPECT_NEAR(glm::distance(modelPlace(), rest), 0.0f, 1e-5f) << "back in its place";
    EXPECT_EQ(playerState()["blocked"], 9);
    EXPECT_EQ(cell(), IntVector2(0, 9));
    EXPECT_EQ(services().vibrations, c.haptics ? std::vector<std::vector<int>>{{10}} : std::vector<std::vector<int>>{});

    slide(eng::Key::D);  // a real slide: a light tick at its stop, no thud
    EXPECT_EQ(played("thud"), 1);
    if (c.haptics) {
      ASSERT_EQ(services().vibrations.size(), 2u);
      EXPECT_EQ(services().vibrations.back(), std::vector<int>{5});
    } else {
      EXPECT_TRUE(services().vibrations.empty());
    }
  }
}

// Focus lost, the window hidden or the page in the background: the attempt pauses, its
// clock stands still, nothing is heard; coming back keeps the pause panel.
TEST_F(AnswersTest, GoingAwayPausesTheAttemptUntilThePlayerResumes) {
  openPlayable(0, 1);
  slide(eng::Key::D);
  const int before = Attempt::current().timeMs();
  eng::input().setAway(true);
  step();
  EXPECT_TRUE(panel("pause"));
  EXPECT_FALSE(panel("ui"));
  EXPECT_TRUE(SoundEngine::suspended());
  run(11.0f);
  eng::input().setAway(false);
  step();
  EXPECT_FALSE(SoundEngine::suspended());
  run(1.0f);
  EXPECT_TRUE(panel("pause")) << "never resumes by itself";
  EXPECT_LE(Attempt::current().timeMs(), before + 20) << "the clock stood still";
  press("ButtonReSume");
  EXPECT_TRUE(panel("ui"));
  run(1.0f);
  EXPECT_GT(Attempt::current().timeMs(), before + 900);

  // Away and back between two frames (a page gets no frames while hidden) still pauses.
  eng::input().setAway(true);
  eng::input().setAway(false);
  step();
  EXPECT_TRUE(panel("pause"));
}

TEST_F(AnswersTest, TheScreenStaysAwakeDuringAnAttemptOnly) {
  open(0, 1);
  step(2);
  EXPECT_EQ(services().screenOnCalls, std::vector<bool>{true}) << "from the intro on";
  untilPlayable();
  press("ButtonPause");
  EXPECT_EQ(services().screenOnCalls, (std::vector<bool>{true, false}));
  press("ButtonReSume");
  EXPECT_EQ(services().screenOnCalls, (std::vector<bool>{true, false, true}));
  eng::loadScene("Menu");
  step(2);
  EXPECT_EQ(services().screenOnCalls, (std::vector<bool>{true, false, true, false}));
}

TEST_F(AnswersTest, AWinVibratesItsPattern) {
  openPlayable(0, 1);
  Maze* maze = Maze::instance;
  MazeCell* exit = maze->GetCell({static_cast<int>(maze->coordinateEnd.x), static_cast<int>(maze->coordinateEnd.y)});
  Player::instance->SetLocationDirect(maze->GetCell(exit->coordinates + IntVector2(0, -1)));
  services().vibrations.clear();
  key(eng::Key::S);
  ASSERT_TRUE(until([this] { return played("win") == 1; }, 60));
  ASSERT_FALSE(services().vibrations.empty());
  EXPECT_GT(services().vibrations.back().size(), 2u) << "a pattern, not a tick";
}

}  // namespace
