// The menu controller and the level buttons, on the real menu scene.
#include <gtest/gtest.h>

#include "ads/interstitial_ads.h"
#include "engine/log.h"
#include "flow/button_control.h"
#include "game/mode_table.h"
#include "menu_fixture.h"
#include "ui/a_button.h"

using namespace corridors;

namespace {

using MainMenuTest = MenuFixture;

// What grid() gives for a mode with no stored progress: level 1 open with no stars, then 19 locked
// levels. The match is exact, so the number of entries and the single spaces count too.
const char* const kLockedFrom2 = "0 L L L L L L L L L L L L L L L L L L L";

// Nothing is stored before the menu opens, since the set-up gives each test a fresh context. The
// way back after each mode is needed because press() fails on a button that is not shown, and the
// mode buttons sit on the other panel.
TEST_F(MainMenuTest, FirstRunOpensLevelOneOfEveryModeOnly) {
  MainMenu* menu = openMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(panels(), (nlohmann::json{{"difficulty", true}, {"level", false}}));
  for (const char* mode : {"ButtonEasy", "ButtonNormal", "ButtonHard"}) {
    SCOPED_TRACE(mode);
    EXPECT_EQ(menu->textModeProgress.size(), static_cast<size_t>(modeCount()));
    press(mode);
    EXPECT_EQ(grid(), kLockedFrom2);
    press("ButtonBackToMainmenu");
  }
  // Read only after all three grids were opened, so looking at a mode's levels must not count as
  // progress.
  for (int mode = 0; mode < 3; ++mode) EXPECT_EQ(menu->textModeProgress[static_cast<size_t>(mode)]->text, "0/20");
}

// Each row of the mode table gets its own button on the difficulty panel, laid out in
// the card above the bottom bar without overlapping, and opens that mode's levels.
TEST_F(MainMenuTest, EveryModeOfTheTableHasAButtonThatOpensItsLevels) {
  MainMenu* menu = openMenu();
  ASSERT_NE(menu, nullptr);
  // Uses EXPECT because a fatal ASSERT cannot be used in a lambda that returns a value. A missing
  // object gives an empty rectangle, so the test goes on and reports the other rows as well.
  auto rectOfShown = [](const std::string& name) {
    eng::GameObject* o = eng::world().find(name);
    EXPECT_TRUE(o && o->activeInHierarchy()) << name;
    return o ? o->getComponent<eng::RectTransform>()->screenRect() : eng::Rect{};
  };
  const eng::Rect bar = rectOfShown("BottomBar");
  std::vector<eng::Rect> rows;
  for (const Mode& m : modes()) rows.push_back(rectOfShown(m.button));
  // Added last, so the overlap check below also wants the daily button under the last mode row.
  rows.push_back(rectOfShown("ButtonDaily"));
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_GE(rows[i].size.y, 64.0f) << i << ": a finger still hits it";
    EXPECT_GT(rows[i].min.y, bar.max().y) << i;
    EXPECT_LE(rows[i].max().y, 1280.0f) << i;
    // Screen y grows upwards and the rows are listed from the top down, so a row's upper edge may
    // touch, but not pass, the lower edge of the row before it.
    if (i > 0) {
      EXPECT_LE(rows[i].max().y, rows[i - 1].min.y) << i << " overlaps the row above";
    }
  }

  for (int mode = 0; mode < modeCount(); ++mode) {
    const Mode& m = *modeAt(mode);
    SCOPED_TRACE(m.name);
    EXPECT_EQ(menu->textModeProgress[static_cast<size_t>(mode)]->text, "0/" + std::to_string(m.levelCount()));
    press(m.button);
    EXPECT_EQ(ScoreCOntrol::mcurrentMode, mode);
    EXPECT_EQ(ScoreCOntrol::level, ScoreCOntrol::levelOfMode(mode));
    // Fatal, because the next lines read through both pointers.
    ASSERT_TRUE(ScoreCOntrol::level && ScoreCOntrol::levelArray);
    EXPECT_EQ(ScoreCOntrol::level->KEY, m.progressKey);
    EXPECT_EQ(ScoreCOntrol::levelArray->N, m.levelCount());
    EXPECT_EQ(menu->textLevelTitle->text, m.name);
    int shown = 0;
    // Adds one per active button, so the buttons beyond a shorter mode's last level have to be
    // hidden.
    for (auto& b : menu->gameObjectArrayButton) shown += b->gameObject()->activeInHierarchy();
    EXPECT_EQ(shown, m.levelCount());
    EXPECT_TRUE(rectOfShown("Level " + std::to_string(m.levelCount())).min.y > bar.max().y);
    press("Level 1");
    EXPECT_EQ(ScoreCOntrol::mcurrentLevel, 1);
    menu = openMenu();  // a new controller: the old one went with its scene
    ASSERT_NE(menu, nullptr);
  }
}

TEST_F(MainMenuTest, AfterWinningEasyLevelFiveWithTwoHintsLeft) {
  store("LEVEL_EASY", 5);
  const int stars[] = {3, 1, 2, 3, 2};
  // Star keys count from zero: level 1 is kept under LEVEL_EASY0 and level 5 under LEVEL_EASY4.
  for (int i = 0; i < 5; ++i) store("LEVEL_EASY" + std::to_string(i), stars[i]);
  MainMenu* menu = openMenu();
  EXPECT_EQ(menu->textModeProgress[0]->text, "5/20");

  press("ButtonEasy");
  EXPECT_EQ(ScoreCOntrol::mcurrentMode, 0);
  // Five levels completed show their own stars, level 6 is open with none yet, and the other 14
  // stay locked.
  EXPECT_EQ(grid(), "3 1 2 3 2 0 L L L L L L L L L L L L L L");
  EXPECT_EQ(ScoreCOntrol::level, ScoreCOntrol::levelEasy);
  EXPECT_EQ(ScoreCOntrol::levelArray, ScoreCOntrol::levelEasyArray);
  EXPECT_EQ(menu->textLevelTitle->text, "Easy");
  press("ButtonBackToMainmenu");
  press("ButtonNormal");
  EXPECT_EQ(grid(), kLockedFrom2);
  press("ButtonBackToMainmenu");
  press("ButtonHard");
  EXPECT_EQ(grid(), kLockedFrom2);
}

// With all 20 completed there is no next level to open, and the count alone unlocks: no star value
// is stored, so each level shows 0.
TEST_F(MainMenuTest, EveryLevelCompletedUnlocksAllTwenty) {
  store("LEVEL_HARD", 20);
  openMenu();
  press("ButtonHard");
  EXPECT_EQ(grid(), "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0");
}

// An edited or damaged store must not reach past the pictures or the buttons.
TEST_F(MainMenuTest, OutOfRangeStoredValuesShowTheNearestValidLook) {
  // The count and the stars are limited separately. A count of -3 opens level 1 only, yet its 2
  // stars still show; 99 opens all 20. Stars of 7 show as 3, the last of the four star pictures,
  // and -4 shows as 0.
  struct Case {
    int count;
    int star0;
    const char* grid;
  } cases[] = {
      {-3, 2, "2 L L L L L L L L L L L L L L L L L L L"},
      {99, 0, "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"},
      {1, 7, "3 0 L L L L L L L L L L L L L L L L L L"},
      {1, -4, "0 0 L L L L L L L L L L L L L L L L L L"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid);
    // A fresh context for each case, so neither the stored values nor the menu of the case before
    // carry over.
    SetUp();
    store("LEVEL_NORMAL", c.count);
    store("LEVEL_NORMAL0", c.star0);
    MainMenu* menu = openMenu();
    // Starts after the menu has opened, so the report must come while the level panel is being
    // opened.
    eng::LogCapture log;
    press("ButtonNormal");
    EXPECT_EQ(grid(), c.grid);
    EXPECT_FALSE(log.lines().empty()) << "the odd value is reported";
    EXPECT_EQ(menu->textModeProgress[1]->text, std::to_string(clampCompletedCount(c.count, 20)) + "/20");
  }
}

TEST_F(MainMenuTest, EscapeLeavesOnlyTheLevelPanel) {
  MainMenu* menu = openMenu();
  escape();  // on the difficulty panel: nothing
  EXPECT_EQ(panels(), (nlohmann::json{{"difficulty", true}, {"level", false}}));
  press("ButtonEasy");
  // Taken after the press, which makes a click of its own.
  int before = clicks();
  escape();
  EXPECT_EQ(panels(), (nlohmann::json{{"difficulty", true}, {"level", false}}));
  EXPECT_EQ(clicks(), before) << "Escape plays no sound";
  escape();
  EXPECT_EQ(panels(), (nlohmann::json{{"difficulty", true}, {"level", false}}));

  // Both conditions are needed.
  for (bool shown : {false, true}) {
    // Sets both panels alike, first hidden and then shown. Escape acts only with the level panel
    // shown and the difficulty panel hidden, so neither state may change.
    menu->panelUI->setActive(shown);
    menu->panelLevel->setActive(shown);
    escape();
    EXPECT_EQ(panels(), (nlohmann::json{{"difficulty", shown}, {"level", shown}}));
  }
}

TEST_F(MainMenuTest, UnlockedLevelButtonStartsItsLevelLockedOneDoesNothing) {
  // Two completed levels open levels 1 to 3, which makes level 4 the first locked one.
  store("LEVEL_EASY", 2);
  openMenu();
  press("ButtonEasy");
  eng::LogCapture log;
  press("Level 4");  // locked
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(eng::Engine::get().sceneName(), "Menu");

  int before = clicks();
  press("Level 3");  // the click, then the scene load at the end of that frame
  EXPECT_EQ(clicks(), before + 1);
  EXPECT_EQ(log.texts(), std::vector<std::string>{"index | 3"});
  EXPECT_EQ(ScoreCOntrol::mcurrentLevel, 3);
  EXPECT_EQ(eng::Engine::get().sceneName(), "Scene");
  EXPECT_EQ(MainMenu::instance, nullptr);
}

TEST_F(MainMenuTest, EveryEntryReloadsProgressAndShowsTheDifficultyPanel) {
  openMenu();
  press("ButtonHard");
  press("Level 1");
  ASSERT_EQ(eng::Engine::get().sceneName(), "Scene");
  // A win in the play scene writes the store.
  store("LEVEL_HARD", 1);
  store("LEVEL_HARD0", 2);
  // Changed while the play scene is up, so the new menu has to take its icon from the flag and not
  // from its own starting look.
  SoundEngine::isSoundMusic = false;
  eng::loadScene("Menu");
  // The load waits for the end of the first frame; the second frame starts the new menu.
  step(2);
  MainMenu* menu = MainMenu::instance;
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(panels(), (nlohmann::json{{"difficulty", true}, {"level", false}}));
  EXPECT_EQ(ScoreCOntrol::mcurrentMode, 2) << "the mode stays";
  EXPECT_EQ(menu->textModeProgress[2]->text, "1/20");
  EXPECT_EQ(menu->imageMusic->sprite, menu->imageMusicOff) << "the icons show the flags";
  EXPECT_EQ(menu->imageSFX->sprite, menu->imageSFXOn);
  press("ButtonHard");
  EXPECT_EQ(grid(), "2 0 L L L L L L L L L L L L L L L L L L");
}

TEST_F(MainMenuTest, EachStartAsksTheInterstitialControllerForAnAdvert) {
  useFillingAdNetwork();
  eng::GameObject* ads = eng::GameObject::create("Ads");
  // Opening the menu loads a scene, and the controller must outlive that load to be asked. For the
  // same reason the test destroys it by hand at the end.
  ads->dontDestroyOnLoad();
  InterstitialAds* interstitial = ads->addComponent<InterstitialAds>();
  step();
  interstitial->timerCount = InterstitialAds::kGapSeconds + 1;  // the gap has passed, nothing is loaded
  eng::LogCapture log;
  openMenu();
  // With no advert loaded, this error is the trace that the menu's start did ask for one.
  EXPECT_TRUE(log.containsError("Ads  Interstitial ad is not ready yet. interstitialAd : "))
      << ::testing::PrintToString(log.texts());
  eng::destroyImmediate(ads);
}

TEST_F(MainMenuTest, LevelButtonsAreInLevelOrder) {
  MainMenu* menu = openMenu();
  ASSERT_EQ(menu->gameObjectArrayButton.size(), 20u);
  for (int i = 0; i < 20; ++i) {
    AButton* b = menu->gameObjectArrayButton[static_cast<size_t>(i)].get();
    EXPECT_EQ(b->Index, i + 1);
    EXPECT_EQ(b->gameObject()->name, "Level " + std::to_string(i + 1));
    EXPECT_EQ(b->text->text, std::to_string(i + 1));
  }
  ASSERT_EQ(menu->sprStart.size(), 4u);
}

// The menu's panels share the play panels' fade: the opening one fades in with the menu,
// each one shown later fades in again, a hidden one waits transparent; presses work
// while a panel fades.
TEST_F(MainMenuTest, PanelsFadeAndScaleInAsTheMenuOpensAndWhenShown) {
  MainMenu* menu = openMenu();
  eng::GameObject* difficulty = menu->panelUI.get();
  eng::GameObject* level = menu->panelLevel.get();
  auto* title = difficulty->findChild("Title")->getComponent<eng::UIText>();
  auto* modeTitle = level->findChild("ModeTitle")->getComponent<eng::UIText>();
  // openMenu() steps a single frame, so the fade has begun but not ended.
  EXPECT_LT(difficulty->transform().localScale.x, 1.0f);
  EXPECT_GT(difficulty->transform().localScale.x, 0.9f);
  EXPECT_LT(title->color.a, 1.0f);
  EXPECT_EQ(modeTitle->color.a, 0.0f) << "hidden panels wait in their starting look";
  // Fifteen frames are a quarter of a second. The values are compared exactly, so the fade must
  // end on 1 itself and not just near it.
  step(15);
  EXPECT_EQ(difficulty->transform().localScale.x, 1.0f);
  EXPECT_EQ(title->color.a, 1.0f);

  press("ButtonEasy");
  EXPECT_LT(level->transform().localScale.x, 1.0f);
  EXPECT_GT(modeTitle->color.a, 0.0f);
  EXPECT_LT(modeTitle->color.a, 1.0f);
  // The panel just hidden is back in its transparent starting look, which lets it fade in again
  // below.
  EXPECT_EQ(title->color.a, 0.0f);
  press("ButtonBackToMainmenu");  // clickable while fading
  EXPECT_EQ(panels(), (nlohmann::json{{"difficulty", true}, {"level", false}}));
  EXPECT_LT(title->color.a, 1.0f) << "fades in again";
  step(15);
  EXPECT_EQ(title->color.a, 1.0f);
}

}  // namespace
