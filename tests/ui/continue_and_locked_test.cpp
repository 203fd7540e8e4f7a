// The menu's Continue button (the newest unfinished level of the mode played last) and
// the answer to a tap on a locked level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/continue_choice.h"
#include "game/score_control.h"
#include "menu_fixture.h"
#include "ui/a_button.h"

using namespace corridors;

namespace {

using ContinueAndLockedTest = MenuFixture;

// Each row stores a count of finished levels per mode, and the expected level is that count plus
// one: with Normal played last and 2 finished, the button reads "Normal 3". A mode with 20
// finished is complete, and only when all three are does the button stay on level 20.
TEST_F(ContinueAndLockedTest, ContinueOpensTheNewestUnfinishedLevelOfTheModePlayedLast) {
  struct Case {
    const char* what;
    int lastMode;  // -1: none stored
    int easy, normal, hard;
    int mode, level;
  } cases[] = {
      {"a first run", -1, 0, 0, 0, 0, 1},
      {"none played: the lowest mode not finished", -1, 20, 4, 0, 1, 5},
      {"Normal played last", 1, 7, 2, 0, 1, 3},
      {"the mode played last is finished: the lowest one that is not", 2, 3, 20, 20, 0, 4},
      {"everything finished: the last level of the mode played last", 1, 20, 20, 20, 1, 20},
      {"a stored mode that names none", 9, 2, 0, 0, 0, 3},
      {"a damaged count", 0, 99, 0, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts every row from a fresh game, so the counts and last mode stored by the row before
    // cannot leak in; the rows with -1 rely on the key being absent.
    SetUp();
    if (c.lastMode >= 0) store(LastModePlayed::kLastModeKey, c.lastMode);
    store("LEVEL_EASY", c.easy);
    store("LEVEL_NORMAL", c.normal);
    store("LEVEL_HARD", c.hard);
    openMenu();
    const char* names[] = {"Easy", "Normal", "Hard"};
    EXPECT_EQ(MainMenu::instance->textContinue->text, std::string(names[c.mode]) + " " + std::to_string(c.level));
    press("ButtonContinue");
    EXPECT_EQ(eng::Engine::get().sceneName(), "Scene") << "one tap into play";
    EXPECT_EQ(ScoreCOntrol::mcurrentMode, c.mode);
    EXPECT_EQ(ScoreCOntrol::mcurrentLevel, c.level);
    // Compares addresses, so an equal count held in another mode's object would not pass.
    EXPECT_EQ(ScoreCOntrol::level.get(), ScoreCOntrol::levelOfMode(c.mode)) << "the mode's progress is bound";
  }
}

TEST_F(ContinueAndLockedTest, ALockedLevelShakesSoundsItsPadlockAndSaysWhatOpensIt) {
  store("LEVEL_EASY", 2);
  openMenu();
  press("ButtonEasy");
  eng::GameObject* tile = eng::world().find("Level 7");
  ASSERT_TRUE(tile);
  const float rest = tile->transform().localPosition.x;
  press("Level 7");
  EXPECT_EQ(eng::Engine::get().sceneName(), "Menu") << "a locked level does not start";
  EXPECT_EQ(std::count(played->begin(), played->end(), "padlock"), 1);
  eng::GameObject* message = eng::world().find("LockedMessage");
  ASSERT_TRUE(message && message->activeInHierarchy());
  // The message names the level that must be finished next, not the one before the tapped tile:
  // with 2 finished, level 3 is the open one.
  EXPECT_EQ(MainMenu::instance->textLocked->text, "Finish level 3 first");
  EXPECT_FALSE(MainMenu::instance->textLevelProgress->gameObject()->activeInHierarchy())
      << "in place of the progress line";
  step(4);
  EXPECT_GT(std::fabs(tile->transform().localPosition.x - rest), 1.0f) << "shaking";
  // By now 34 frames, a little over half a second, have passed since the press: the shake is over
  // while the message still stands.
  step(30);
  EXPECT_FLOAT_EQ(tile->transform().localPosition.x, rest) << "back in its place";
  EXPECT_TRUE(message->activeInHierarchy());
  step(60);  // 1.5 s after the tap
  EXPECT_FALSE(message->activeInHierarchy());
  EXPECT_TRUE(MainMenu::instance->textLevelProgress->gameObject()->activeInHierarchy());

  press("Level 3");  // unlocked: no padlock, it opens
  // The list of clips is not cleared after the first tap, so a count still at 1 means this press
  // added no padlock sound.
  EXPECT_EQ(std::count(played->begin(), played->end(), "padlock"), 1);
  EXPECT_EQ(eng::Engine::get().sceneName(), "Scene");
}

}  // namespace
