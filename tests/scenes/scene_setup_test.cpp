// The scenes as the program builds them: registered by the start-up, opened by name or on
// a selection, with the objects, references and buttons that scripts and the `state`
// output rely on.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "controls/swipe_controls.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/services.h"
#include "engine/settings_store.h"
#include "engine/state_report.h"
#include "engine/ui/widgets.h"
#include "flow/game_manager.h"
#include "game/calendar_date.h"
#include "game/mode_table.h"
#include "game/score_control.h"
#include "scenes/scene_registry.h"
#include "scenes/scene_state.h"
#include "support/fresh_game.h"
#include "ui/main_menu.h"

using namespace corridors;

namespace {

// Each test starts from a game made afresh, opens a scene, runs its frames by hand and then
// compares the JSON state, the shown buttons and the scene's objects with what is expected.
// Buttons are found by name and pressed through the engine's input as a pointer, so the tests need
// no window events. The engine, the settings and the static instances are shared by the whole
// process, so a game must exist before a scene is opened, and a scene must be open before its
// instance is read.
constexpr float kFrame = 1.0f / 60.0f;

class SceneSetup : public ::testing::Test {
 protected:
  // No consent form over the menu.
  void SetUp() override { freshGame({{"ads.enabled=false"}}); }
  void TearDown() override { eng::Engine::destroy(); }

  // The time step is fixed, so game time does not depend on the real clock: step(30) is half a
  // second.
  static void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) eng::Engine::get().step(kFrame);
  }
  // The names of the shown, interactable buttons, as the `buttons` state lists them.
  static std::set<std::string> shown() {
    std::set<std::string> names;
    const nlohmann::json buttons = eng::shownButtons();
    for (auto it = buttons.begin(); it != buttons.end(); ++it) names.insert(it.key());
    return names;
  }
  // As a script's `press NAME`: down and up at the button's centre.
  static void press(const std::string& name) {
    const nlohmann::json buttons = eng::shownButtons();
    // A fatal assertion leaves only this helper, and it must come before the lookup below:
    // operator[] on a const json needs the key to exist.
    ASSERT_TRUE(buttons.contains(name)) << name << " is not shown";
    const nlohmann::json& r = buttons[name];
    // The rectangle is x, y, width, height: {100, 40, 60, 20} gives the centre (130, 50).
    const glm::vec2 p(r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2);
    eng::input().pointerDown(1, p);
    step();
    eng::input().pointerUp(1, p);
    step();
  }
  // Opens the play scene and runs until the walk-in has ended.
  static void openPlayable(int mode, int level) {
    ASSERT_TRUE(openPlaySceneDirect(mode, level));
    step();
    // The `ui` flag marks the end of the walk-in, and a missing key counts as false. The limit of
    // 600 frames, ten seconds of game time, turns a walk-in that never ends into a failed
    // assertion instead of an endless loop.
    for (int i = 0; i < 600 && !playPanelsState().value("ui", false); ++i) step();
    ASSERT_TRUE(playPanelsState().value("ui", false));
  }
  // Other buttons may be shown too without failing this, so a button that must be absent needs its
  // own count of 0.
  static void expectShown(const std::set<std::string>& names) {
    const std::set<std::string> now = shown();
    for (const std::string& n : names) EXPECT_EQ(now.count(n), 1u) << n;
  }
};

TEST_F(SceneSetup, TheStartUpRegistersTheMenuAndThePlayScene) {
  EXPECT_TRUE(eng::Engine::get().loadSceneNow("Menu"));
  step();
  EXPECT_EQ(eng::collectState()["scene"], "Menu");
  EXPECT_TRUE(openPlaySceneDirect(0, 1));
  step();
  EXPECT_EQ(eng::collectState()["scene"], "Scene");
  eng::LogCapture quiet;
  EXPECT_FALSE(eng::Engine::get().loadSceneNow("Nowhere"));
}

TEST_F(SceneSetup, TheMenuShowsAButtonPerModeAndItsLevelGridFollowsTheProgress) {
  // Stored before the menu is loaded: three completed levels, and a star value of 2 for the first
  // level, whose key ends in the zero-based index.
  eng::settings().setInt("LEVEL_NORMAL", 3);
  eng::settings().setInt("LEVEL_NORMAL0", 2);
  ASSERT_TRUE(eng::Engine::get().loadSceneNow("Menu"));
  step();
  ASSERT_NE(MainMenu::instance, nullptr);
  EXPECT_EQ(menuPanelsState(), nlohmann::json::parse(R"({"difficulty": true, "level": false})"));
  // The mode buttons come from the mode table, so a mode added there also needs its button in the
  // menu.
  std::set<std::string> names = {"ButtonDaily"};
  for (const Mode& m : modes()) names.insert(m.button);
  expectShown(names);
  EXPECT_EQ(shown().count("Level 1"), 0u);  // on the hidden level panel

  press("ButtonNormal");
  step(30);
  EXPECT_EQ(menuPanelsState(), nlohmann::json::parse(R"({"difficulty": false, "level": true})"));
  EXPECT_EQ(ScoreCOntrol::mcurrentMode, 1);
  // Levels 1 to the completed count + 1 are playable; the first shows its star.
  const nlohmann::json levels = menuLevelsState();
  ASSERT_EQ(levels.size(), static_cast<size_t>(maxLevelCount()));
  // With 3 levels completed, indices 0 to 3 are playable, which are Level 1 to Level 4; index 4,
  // Level 5, is still locked.
  for (int i = 0; i < levelCount(1); ++i)
    EXPECT_EQ(levels[static_cast<size_t>(i)]["interactable"], i <= 3) << "Level " << i + 1;
  EXPECT_EQ(levels[0]["star"], 2);
  expectShown({"ButtonBackToMainmenu", "Level 1", "Level 4"});
  EXPECT_EQ(shown().count("Level 5"), 0u);

  press("ButtonBackToMainmenu");
  step(30);
  EXPECT_EQ(menuPanelsState()["difficulty"], true);
}

TEST_F(SceneSetup, ThePlaySceneBindsThePiecesTheControllerUses) {
  openPlayable(1, 2);
  GameManager* gm = GameManager::instance;
  ASSERT_NE(gm, nullptr);
  // Pairs each reference with the name its object must carry. The pointers go to fields of gm,
  // hence the null check before the table.
  struct Bound {
    const eng::Ref<eng::GameObject>* ref;
    const char* name;
  } panels[] = {{&gm->panelUI, "panelUI"},
                {&gm->panelGuide, "panelGuide"},
                {&gm->panelVideoAds, "panelVideoAds"},
                {&gm->panelWIN, "panelWIN"},
                {&gm->panelPAUSE, "panelPAUSE"}};
  for (const Bound& b : panels) {
    ASSERT_TRUE(b.ref->get()) << b.name;
    EXPECT_EQ(b.ref->get()->name, b.name);
  }
  EXPECT_EQ(gm->sprBigStart.size(), 3u);  // a picture per star value
  EXPECT_TRUE(gm->starGameOver && gm->textGameOver && gm->hintText && gm->tJoyStick);
  EXPECT_NE(SwipeControls::instance, nullptr);
  // The whole object is compared, so a piece that is missing or built twice fails.
  EXPECT_EQ(liveCountsState(), nlohmann::json::parse(R"({"maze": 1, "player": 1, "stage": 1, "startMarker": 1,
      "endMarker": 1, "hintList": 1, "playerCamera": 1})"));

  expectShown({"ButtonPause", "ButtonGuide", "ButtonCameraPress", "ButtonShowHintList", "ButtonUndo"});
  press("ButtonPause");
  step(30);
  EXPECT_TRUE(playPanelsState()["pause"].get<bool>());
  expectShown({"ButtonReSume", "ButtonSettings", "ButtonRestart", "ButtonHome"});
  EXPECT_EQ(shown().count("ButtonPause"), 0u);
  press("ButtonReSume");
  step(30);
  EXPECT_FALSE(playPanelsState()["pause"].get<bool>());
}

TEST_F(SceneSetup, TheWinCardOfADailyMazeHasOneWayOut) {
  struct Case {
    bool daily;
    const char* next;
    bool home;
  } cases[] = {{false, "Next", true}, {true, "Menu", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.daily ? "daily" : "level");
    // Gives each case a new game, so the daily maze does not open over the level before it.
    SetUp();
    ASSERT_TRUE(c.daily ? openDailySceneDirect({2027, 1, 4}) : openPlaySceneDirect(0, 1));
    step();
    // No win is played: the card and its buttons already exist one frame after the scene opens.
    eng::GameObject* card = GameManager::instance->panelWIN->findChild("WinCard");
    ASSERT_NE(card, nullptr);
    eng::GameObject* next = card->findChild("ButtonNext");
    ASSERT_NE(next, nullptr);
    eng::GameObject* label = next->findChild("Label");
    ASSERT_TRUE(label && label->getComponent<eng::UIText>());
    EXPECT_EQ(label->getComponent<eng::UIText>()->text, c.next);
    EXPECT_EQ(card->findChild("ButtonHome") != nullptr, c.home);
  }
}

// The swipe threshold the set-up gives: 50 px, or 3 mm of a denser screen.
TEST_F(SceneSetup, TheSwipeThresholdFollowsTheScreensDensity) {
  // At 160 dpi 3 mm is only 18.9 px, so 50 holds; 423.3 dpi is about where the two meet, 480 gives
  // 56.7 px and 640 gives 75.6. A density of 0 also gives 50.
  const struct {
    float dpi, threshold;
  } cases[] = {{0, 50}, {160, 50}, {423.3f, 50}, {480, 3 * 480 / 25.4f}, {640, 3 * 640 / 25.4f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dpi);
    auto services = std::make_unique<eng::RecordingServices>();
    // Set before the services are moved into the new game, as the threshold is worked out when the
    // scene is set up.
    services->screenDpi = c.dpi;
    freshGame({{"ads.enabled=false"}}, nullptr, std::move(services));
    ASSERT_TRUE(openPlaySceneDirect(0, 1));
    ASSERT_NE(SwipeControls::instance, nullptr);
    EXPECT_NEAR(SwipeControls::instance->swipeThreshold, c.threshold, 0.01f);
  }
}

}  // namespace
