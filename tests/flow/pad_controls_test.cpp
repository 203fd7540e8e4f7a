// A game controller in the play scene: the d-pad slides as the keys do, the face and
// shoulder buttons do what their buttons do, and a dialog takes the d-pad for its focus.
#include <gtest/gtest.h>

#include "../player/play_fixture.h"
#include "maze/hint_list.h"

using namespace corridors;

namespace {

class PadControlsTest : public PlayFixture {
 protected:
  void pad(eng::PadButton b) {
    eng::input().padDown(b);
    step();
  }
  void padSlide(eng::PadButton b) {
    pad(b);
    ASSERT_TRUE(until([this] { return idle(); })) << "the slide never ended";
  }
  std::string focus() const {
    eng::UiFocus& f = eng::Engine::get().ui().focus;
    eng::GameObject* o = f.visible() ? f.focused() : nullptr;
    return o ? o->name : "";
  }
};

TEST_F(PadControlsTest, TheDPadSlidesToTheNextJunctionAsTheKeysDo) {
  openPlayable(0, 1);
  const struct {
    eng::PadButton b;
    MazeDirection d;
  } dirs[] = {{eng::PadButton::DPadRight, MazeDirection::East},
              {eng::PadButton::DPadUp, MazeDirection::North},
              {eng::PadButton::DPadDown, MazeDirection::South},
              {eng::PadButton::DPadLeft, MazeDirection::West}};
  std::vector<IntVector2> trail{cell()};  // where each slide that moved ended
  for (int round = 0; round < 3; ++round)
    for (const auto& d : dirs) {
      MazeCell* here = Player::instance->currentCell.get();
      MazeCell* next = Maze::instance->getLongNextMazeCell(here, d.d);
      const IntVector2 want = next ? next->coordinates : here->coordinates;
      padSlide(d.b);
      EXPECT_EQ(cell(), want) << eng::padButtonName(d.b);
      if (!(want == trail.back())) trail.push_back(want);
    }
  ASSERT_GE(trail.size(), 3u);
  // Either shoulder undoes the last slide, as U does.
  padSlide(eng::PadButton::LeftShoulder);
  EXPECT_EQ(cell(), trail[trail.size() - 2]);
  padSlide(eng::PadButton::RightShoulder);
  EXPECT_EQ(cell(), trail[trail.size() - 3]);
}

TEST_F(PadControlsTest, FaceButtonsPauseSwitchTheCameraAndShowTheHint) {
  openPlayable(0, 1);
  ScoreCOntrol::hintCount->SetAndSave(2);
  const int view = cameraState()["index"].get<int>();
  pad(eng::PadButton::Y);
  EXPECT_EQ(cameraState()["index"].get<int>(), 1 - view);
  pad(eng::PadButton::X);
  EXPECT_EQ(hintMarkersState(), true);
  EXPECT_EQ(stored("Hint_Count"), 1);

  // Start pauses; the d-pad then walks the pause card's buttons and moves nobody.
  pad(eng::PadButton::Start);
  ASSERT_TRUE(panel("pause"));
  const IntVector2 at = cell();
  pad(eng::PadButton::DPadDown);
  step(20);
  EXPECT_EQ(cell(), at);
  EXPECT_NE(focus(), "");
  // X and Y do nothing under the dialog.
  pad(eng::PadButton::Y);
  EXPECT_EQ(cameraState()["index"].get<int>(), 1 - view);
  // B goes back: resumed.
  pad(eng::PadButton::B);
  EXPECT_TRUE(panel("ui"));
  EXPECT_FALSE(panel("pause"));
  // Start twice: paused and resumed again.
  pad(eng::PadButton::Start);
  EXPECT_TRUE(panel("pause"));
  pad(eng::PadButton::Start);
  EXPECT_FALSE(panel("pause"));
}

TEST_F(PadControlsTest, TheGuideNamesThePadsButtonsWhileAPadWasTheLastInput) {
  openPlayable(0, 1);
  auto line = [] {
    eng::GameObject* o = eng::world().find("Line3");
    return o ? o->getComponent<eng::UIText>()->text : std::string("(no guide)");
  };
  const std::string touch = line();
  pad(eng::PadButton::Y);
  step();
  EXPECT_EQ(line(), "Pad: X hint, Y camera, LB RB undo");
  eng::input().pointerDown(0, {360, 640});
  step();
  eng::input().pointerUp(0, {360, 640});
  step(2);
  EXPECT_EQ(line(), touch) << "a touch switches it back";
}

TEST_F(PadControlsTest, AOnThePauseCardPressesTheFocusedButton) {
  openPlayable(0, 1);
  pad(eng::PadButton::Start);
  ASSERT_TRUE(panel("pause"));
  // Down from nothing focused gives the first from the top: Resume.
  pad(eng::PadButton::DPadDown);
  ASSERT_EQ(focus(), "ButtonReSume");
  pad(eng::PadButton::A);
  step();
  EXPECT_TRUE(panel("ui"));
  EXPECT_FALSE(panel("pause"));
}

}  // namespace
