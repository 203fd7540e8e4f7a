// Quick start: how long from a start, a restart or Next until the player can move, with
// the switch on and off (off keeps the full intro), and input that skips the intro.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/render/camera.h"
#include "play_fixture.h"
#include "ui/quick_start_tip.h"

using namespace corridors;

namespace {

class QuickStartTest : public PlayFixture {
 protected:
  bool playable() const { return Player::instance && Player::instance->isCanmove && panel("ui"); }
  // Frame time from now until the player can move.
  double secondsUntilPlayable() {
    const double from = eng::time().time;
    EXPECT_TRUE(until([this] { return playable(); }, 900)) << "never became playable";
    return eng::time().time - from;
  }
  // From the frame the press on `button` lands until the player can move.
  double pressUntilPlayable(const std::string& button) {
    eng::GameObject* o = eng::world().find(button);
    EXPECT_TRUE(o && o->activeInHierarchy()) << button;
    if (!o) return 1e9;
    const glm::vec2 p = o->getComponent<eng::RectTransform>()->screenRect().center();
    eng::input().pointerDown(0, p);
    step();
    eng::input().pointerUp(0, p);
    const double from = eng::time().time;
    step();
    EXPECT_FALSE(playable()) << "the old level is gone";
    EXPECT_TRUE(until([this] { return playable(); }, 900)) << "never became playable";
    return eng::time().time - from;
  }
  // From an open neighbour of the exit onto it, then until the win panel.
  void winFromAnywhere() {
    Maze* maze = Maze::instance;
    MazeCell* exit = maze->GetCell({static_cast<int>(maze->coordinateEnd.x), static_cast<int>(maze->coordinateEnd.y)});
    const struct {
      int wall;
      IntVector2 from;
      eng::Key back;
    } sides[] = {{1, {0, -1}, eng::Key::S}, {4, {0, 1}, eng::Key::W}, {8, {-1, 0}, eng::Key::D}};
    for (const auto& side : sides) {
      if (exit->value & side.wall) continue;
      Player::instance->SetLocationDirect(maze->GetCell(exit->coordinates + side.from));
      key(side.back);
      break;
    }
    ASSERT_TRUE(until([this] { return panel("win"); }, 300));
  }
};

TEST_F(QuickStartTest, StartRestartAndNextUntilTheFirstMove) {
  struct Case {
    bool quick, reducedMotion;
    double atMost, atLeast;  // seconds
  } cases[] = {
      {false, false, 3.3, 3.0},  // the full intro: 1 s wait and the 2 s walk-in
      {true, false, 0.6, 0.0},
      {false, true, 0.6, 0.0},  // reduced motion always starts quickly
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "quick " << c.quick << ", reduced motion " << c.reducedMotion);
    SetUp();
    PlayerSettings::setQuickStart(c.quick);
    PlayerSettings::setReducedMotion(c.reducedMotion);
    open(0, 1);
    const double start = secondsUntilPlayable();
    press("ButtonPause");
    const double restart = pressUntilPlayable("ButtonRestart");
    winFromAnywhere();
    const double next = pressUntilPlayable("ButtonNext");
    for (double t : {start, restart, next}) {
      EXPECT_LE(t, c.atMost);
      EXPECT_GE(t, c.atLeast);
    }
    std::printf("figure start_to_move%s %.2f s; restart %.2f s; next %.2f s\n",
                c.reducedMotion ? "_reduced_motion"
                : c.quick       ? "_quick"
                                : "",
                start, restart, next);
  }
}

// With quick start a key or a tap during the intro ends it at once, and moves nothing;
// without it the input stays buffered as before.
TEST_F(QuickStartTest, InputDuringAQuickIntroSkipsItAndIsNoMove) {
  struct Case {
    const char* what;
    bool tap;
  } cases[] = {{"a key", false}, {"a tap", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    PlayerSettings::setQuickStart(true);
    open(0, 1);
    ASSERT_TRUE(until([] { return Player::instance && Player::instance->inStartSequence(); }, 60));
    if (c.tap) {
      eng::input().pointerDown(5, {360, 700});
      step();
    } else {
      key(eng::Key::D);
    }
    EXPECT_TRUE(playable()) << "the intro ended at once";
    EXPECT_EQ(cell(), IntVector2(0, 9));
    CameraManager* cm = CameraManager::instance;
    EXPECT_NEAR(glm::distance(cm->camera3->transform().position(), cm->camera2->transform().position()), 0, 1e-3f);
    if (c.tap) {
      // The same finger swiping on: still no move.
      eng::input().pointerMove(5, {560, 700});
      step();
      eng::input().pointerUp(5, {560, 700});
      step();
    }
    run(0.6f);
    EXPECT_EQ(cell(), IntVector2(0, 9)) << "the skipping input is no move";
    slide(eng::Key::D);
    EXPECT_EQ(cell(), IntVector2(2, 9)) << "the next input moves";
  }
}

}  // namespace

namespace {

// Space restarts the level as the pause panel's Restart does.
class QuickStartTipTest : public QuickStartTest {
 protected:
  bool tipShown() {
    eng::GameObject* t = eng::world().findAny("TipQuickStart");
    return t && t->activeInHierarchy();
  }
  void restart() {
    key(eng::Key::Space);
    untilPlayable();
  }
};

TEST_F(QuickStartTipTest, TheThirdRestartWithinAMinuteOffersQuickStartOnce) {
  struct Case {
    const char* what;
    bool quick, seen;
    float apart;  // seconds between restarts
    bool shown;
  } cases[] = {
      {"three quick restarts", false, false, 0, true},
      {"quick start already on", true, false, 0, false},
      {"seen before", false, true, 0, false},
      {"spread over more than a minute", false, false, 31, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    PlayerSettings::setQuickStart(c.quick);
    if (c.seen) eng::settings().setInt(QuickStartTip::kSeenKey, 1);
    openPlayable(0, 1);
    for (int i = 0; i < 3; ++i) {
      EXPECT_FALSE(tipShown()) << "before restart " << i + 1;
      run(c.apart);
      restart();
    }
    EXPECT_EQ(tipShown(), c.shown);
    EXPECT_EQ(stored(QuickStartTip::kSeenKey, 0), c.shown || c.seen ? 1 : 0);
    if (!c.shown) continue;
    run(QuickStartTip::kShownSeconds + 0.1f);
    EXPECT_FALSE(tipShown()) << "a few seconds only";
    for (int i = 0; i < 3; ++i) restart();
    EXPECT_FALSE(tipShown()) << "never again";
  }
}

}  // namespace
