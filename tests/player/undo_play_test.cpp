// Undo in the play scene: U, Backspace and the undo button walk back slide by slide at
// walking speed, count as slides, take the undone trail off the floor, are buffered
// during a walk, and the button keeps clear of the joystick on either side.
#include <gtest/gtest.h>

#include "engine/services.h"
#include "game/attempt.h"
#include "maze/trail.h"
#include "play_fixture.h"

using namespace corridors;

namespace {

class UndoPlayTest : public PlayFixture {
 protected:
  int trail() const { return trailState(Player::instance ? Player::instance->maze.get() : nullptr); }
  // Frames until the player stands still again.
  int framesUntilIdle() {
    int n = 0;
    while (!idle() && n < 600) {
      step();
      ++n;
    }
    return n;
  }
};

TEST_F(UndoPlayTest, KeysAndTheButtonWalkBackToTheStartSlideBySlide) {
  openPlayable(0, 1);
  EXPECT_EQ(trail(), 1) << "the start cell";
  slide(eng::Key::D);  // (0, 9) -> (2, 9)
  slide(eng::Key::S);  // -> (2, 10)
  ASSERT_EQ(cell(), IntVector2(2, 10));
  EXPECT_EQ(trail(), 4);

  key(eng::Key::U);
  EXPECT_FALSE(Player::instance->isCanmove);
  EXPECT_NEAR(framesUntilIdle(), 0.4 * 60, 3) << "one cell at walking speed";
  EXPECT_EQ(cell(), IntVector2(2, 9));
  EXPECT_EQ(Player::instance->currentDirection, MazeDirection::North) << "it faces the way it walks";
  EXPECT_EQ(trail(), 3);

  press("ButtonUndo");
  ASSERT_TRUE(until([this] { return idle(); }));
  EXPECT_EQ(cell(), IntVector2(0, 9));
  EXPECT_EQ(trail(), 1);

  key(eng::Key::Backspace);  // at the start: nothing to undo
  EXPECT_TRUE(idle());
  EXPECT_EQ(cell(), IntVector2(0, 9));
  EXPECT_EQ(Attempt::current().slides(), 4) << "two slides and two undo steps";

  slide(eng::Key::D);
  key(eng::Key::Backspace);
  ASSERT_TRUE(until([this] { return idle(); }));
  EXPECT_EQ(cell(), IntVector2(0, 9));
}

TEST_F(UndoPlayTest, BufferedDuringAWalkNotDuringTheStartSequence) {
  open(0, 1);
  ASSERT_TRUE(until([] { return Player::instance && Player::instance->inStartSequence(); }));
  key(eng::Key::U);
  untilPlayable();
  slide(eng::Key::D);
  EXPECT_EQ(cell(), IntVector2(2, 9)) << "an undo from the start sequence was kept";

  key(eng::Key::S);  // (2, 9) -> (2, 10)
  key(eng::Key::U);  // buffered: at the end of the walk it walks back
  ASSERT_TRUE(until([this] { return idle(); }));
  EXPECT_EQ(cell(), IntVector2(2, 9));

  key(eng::Key::S);
  key(eng::Key::U);
  key(eng::Key::W);  // the later input replaces the buffered undo
  ASSERT_TRUE(until([this] { return idle(); }));
  EXPECT_EQ(cell(), IntVector2(2, 9)) << "the W turned the walk back and the buffered undo was dropped";
  EXPECT_EQ(Player::instance->history().depth(), 1u);
}

TEST_F(UndoPlayTest, ARestartOrTheNextLevelClearsTheTrail) {
  openPlayable(0, 1);
  slide(eng::Key::D);
  EXPECT_EQ(trail(), 3);
  key(eng::Key::Space);
  ASSERT_TRUE(until([] { return Player::instance && Player::instance->inStartSequence(); }));
  untilPlayable();
  EXPECT_EQ(trail(), 1);
  EXPECT_EQ(Player::instance->history().depth(), 0u);
}

TEST_F(UndoPlayTest, TheButtonStaysInTheLowerCornerAwayFromTheJoystick) {
  const float dpis[] = {0, 160, 480};  // unknown, and a dense phone whose joystick is large
  for (const char* side : {"left", "right"})
    for (float dpi : dpis) {
      SCOPED_TRACE(std::string(side) + " " + std::to_string(dpi));
      SetUp();
      eng::config().set(std::string("controls.joystick_side=") + side);
      static_cast<eng::RecordingServices&>(eng::services()).screenDpi = dpi;
      openPlayable(0, 1);
      const eng::Rect stick =
          GameManager::instance->tJoyStick->gameObject()->getComponent<eng::RectTransform>()->screenRect();
      const nlohmann::json buttons = eng::shownButtons();
      ASSERT_TRUE(buttons.contains("ButtonUndo"));
      const auto& u = buttons["ButtonUndo"];
      const float x = u[0], y = u[1], w = u[2], h = u[3];
      EXPECT_TRUE(x + w <= stick.min.x || x >= stick.max().x) << "overlaps the joystick";
      EXPECT_LT(y, 200.0f) << "a lower corner";
      EXPECT_EQ(x > 360.0f, std::string(side) == "left");
      for (auto& [name, r] : buttons.items()) {
        if (name == "ButtonUndo") continue;
        const float ox = r[0], oy = r[1], ow = r[2], oh = r[3];
        EXPECT_TRUE(x + w <= ox || ox + ow <= x || y + h <= oy || oy + oh <= y) << "overlaps " << name;
      }
    }
}

}  // namespace
