// The play scene's click handlers, on the real play scene.
#include <gtest/gtest.h>

#include "../support/scene_buttons.h"
#include "../ui/menu_fixture.h"
#include "ads/rewarded_ads.h"
#include "engine/log.h"
#include "flow/button_control.h"
#include "flow/game_manager.h"
#include "scenes/play_scene.h"
#include "scenes/scene_registry.h"
#include "scenes/scene_state.h"

using namespace corridors;

namespace {

// Calls the handlers straight on the scene's ButtonControl, so a test checks what a press does
// without sending any pointer input.
class PlayButtonsTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    eng::Engine::get().registerScene("Scene", buildPlayScene);
  }
  GameManager& gm() { return *GameManager::instance; }
  // Names of the active panels joined by single spaces, in key order because a json object keeps
  // its keys sorted: the play and guide panels together give "guide ui", whichever was shown
  // first.
  std::string shown() const {
    std::string out;
    // Kept in a named variable because items() only refers to the json, which must outlive the
    // loop.
    const nlohmann::json panels = playPanelsState();
    for (auto& [name, on] : panels.items())
      if (on.get<bool>()) out += (out.empty() ? "" : " ") + name;
    return out;
  }
  // Level `level` of Easy, walked in and playable.
  void play(int level) {
    ASSERT_TRUE(openPlaySceneDirect(0, level));
    // The play panel is hidden at the start and shown when the walk-in ends.
    step();
    // At most 600 steps, so a walk-in that never ends fails the check below instead of hanging the
    // test. A missing "ui" key counts as hidden.
    for (int i = 0; i < 600 && !playPanelsState().value("ui", false); ++i) step();
    ASSERT_TRUE(playPanelsState().value("ui", false));
  }
};

TEST_F(PlayButtonsTest, CameraButtonSwitchesTheViewAfterItsClick) {
  eng::LogCapture quiet;
  play(1);
  int index = cameraState()["index"].get<int>();
  sceneButtons().ButtonCameraPress();
  EXPECT_EQ(clicks(), 1);
  // The views are 0 and 1, so 1 - index is the other one: from 1 the press must lead to 0.
  EXPECT_EQ(cameraState()["index"].get<int>(), 1 - index);
}

TEST_F(PlayButtonsTest, RestartAndNextRebuildTheSelectedLevel) {
  eng::LogCapture quiet;
  struct Case {
    void (ButtonControl::*handler)();
    // Restart keeps level 3, while 21, one past the last level, wraps to 1.
    int levelBefore, levelAfter;
  } cases[] = {{&ButtonControl::ButtonRestart, 3, 3}, {&ButtonControl::ButtonNext, 21, 1}};
  for (const Case& c : cases) {
    // Each case gets a fresh fixture, so the level selected by the previous one cannot carry over.
    SetUp();
    play(3);
    ScoreCOntrol::mcurrentLevel = c.levelBefore;  // Next after a win: the win has moved it on
    int before = clicks();
    (sceneButtons().*c.handler)();
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_EQ(playPanelsState()["ui"], false) << "no panel while the level is rebuilt";
    // One step builds the level and the next publishes it, so the counts are read only after both.
    step(2);
    EXPECT_EQ(ScoreCOntrol::mcurrentLevel, c.levelAfter);
    nlohmann::json counts = liveCountsState();
    // One of each means the old objects are gone as well as the new ones built; a leftover would
    // make it 2.
    EXPECT_EQ(counts["maze"], 1);
    EXPECT_EQ(counts["player"], 1);
    EXPECT_EQ(counts["stage"], 1);
  }
}

// The cases share one scene and run in order, each starting from the panels the previous one left:
// "guide" finds the guide hidden only because "resume without guide" stored 0 and hid it.
TEST_F(PlayButtonsTest, PanelHandlers) {
  struct Case {
    const char* what;
    void (ButtonControl::*handler)();
    int guideStored;  // before
    int clicks;
    const char* shown;
  } cases[] = {
      {"pause", &ButtonControl::ButtonPause, 1, 1, "guide pause"},
      {"resume with guide", &ButtonControl::ButtonReSume, 1, 1, "guide ui"},
      {"resume without guide", &ButtonControl::ButtonReSume, 0, 1, "ui"},
      {"guide", &ButtonControl::ButtonGuide, 0, 0, "guide ui"},
      {"guide again", &ButtonControl::ButtonGuide, 1, 0, "guide ui"},
  };
  eng::LogCapture quiet;
  play(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Stored before the press because resuming shows the guide by this value: 1 gives "guide ui",
    // 0 gives "ui".
    ScoreCOntrol::isGuide->SetAndSave(c.guideStored);
    int before = clicks();
    (sceneButtons().*c.handler)();
    EXPECT_EQ(clicks(), before + c.clicks);
    EXPECT_EQ(shown(), c.shown);
  }
  // The last case stored 1 before its press, so a press that toggled the guide would leave 0 here.
  EXPECT_EQ(eng::settings().getInt("IS__GUIDE", -1), 1);
}

TEST_F(PlayButtonsTest, VideoPanelButtonsCloseItSilently) {
  eng::LogCapture quiet;
  play(1);
  for (auto handler : {&ButtonControl::ButtonVideoOk, &ButtonControl::ButtonVideoCancel}) {
    gm().panelVideoAds->setActive(true);
    int before = clicks();
    (sceneButtons().*handler)();
    EXPECT_FALSE(gm().panelVideoAds->activeSelf());
    EXPECT_EQ(clicks(), before);
  }
}

TEST_F(PlayButtonsTest, HintButtonSpendsHintsThenOffersTheVideo) {
  eng::LogCapture quiet;
  // Saved before the scene opens, so that the level starts with two hints to spend.
  ScoreCOntrol::hintCount->SetAndSave(2);
  play(1);
  // From 2 hints the presses leave 1 and then 0, and the stored count, 1 - i, must agree with the
  // text each time.
  const char* counter[] = {"1", "0"};
  for (int i = 0; i < 2; ++i) {
    int before = clicks();
    sceneButtons().ButtonShowHintList();
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_EQ(hintMarkersState(), true);
    EXPECT_EQ(gm().hintText->text, counter[i]);
    EXPECT_EQ(eng::settings().getInt("Hint_Count", -1), 1 - i);
    // Even the press that takes the last hint makes no offer; that waits for the next press.
    EXPECT_FALSE(gm().panelVideoAds->activeSelf());
  }
  EXPECT_TRUE(gm().plusIcon->activeSelf());

  // No hint left and no rewarded controller (adverts are off here): no video will come,
  // and the panel says so rather than blaming the network; no buttons, no click.
  int before = clicks();
  sceneButtons().ButtonShowHintList();
  EXPECT_EQ(clicks(), before);
  EXPECT_TRUE(gm().panelVideoAds->activeSelf());
  EXPECT_EQ(gm().videoText->text, "No more hints for now");
  EXPECT_FALSE(gm().videoButtonOK->gameObject()->activeSelf());
  EXPECT_FALSE(gm().videoButtonNO->gameObject()->activeSelf());
  // A press with no hint left must not take the count below zero.
  EXPECT_EQ(eng::settings().getInt("Hint_Count", -1), 0);
}

TEST_F(PlayButtonsTest, HintButtonWithNoHintOffersTheVideoOnlyWhenOneIsLoaded) {
  eng::LogCapture quiet;
  useFillingAdNetwork();
  eng::GameObject* ads = eng::GameObject::create("Ads");
  // play() loads a scene afterwards, which would otherwise destroy this object and leave
  // `rewarded` dangling.
  ads->dontDestroyOnLoad();
  RewardedAds* rewarded = ads->addComponent<RewardedAds>();
  ScoreCOntrol::hintCount->SetAndSave(0);
  play(1);
  eng::config().set("ads.enabled=true");

  // A controller with nothing loaded yet: no offer, the network is to blame.
  sceneButtons().ButtonShowHintList();
  EXPECT_EQ(gm().videoText->text, "No Video Ads. please check your network and try again.");
  sceneButtons().ButtonVideoCancel();

  rewarded->LoadRewardedAd();
  for (int i = 0; i < 10 && !rewarded->checkCanShowRewardAds(); ++i) step();
  ASSERT_TRUE(rewarded->checkCanShowRewardAds());
  sceneButtons().ButtonShowHintList();
  EXPECT_TRUE(gm().panelVideoAds->activeSelf());
  EXPECT_EQ(gm().videoText->text, "Watch the video to get 3 times help(hint).\nDo you want to watch video ads?");
  EXPECT_TRUE(gm().videoButtonOK->gameObject()->activeSelf());
  EXPECT_TRUE(gm().videoButtonNO->gameObject()->activeSelf());
  EXPECT_EQ(clicks(), 0);

  sceneButtons().ButtonVideoOk();  // hides the panel and shows the advert
  EXPECT_FALSE(gm().panelVideoAds->activeSelf());
  // Showing the advert uses it up, so none is ready straight afterwards.
  EXPECT_FALSE(rewarded->checkCanShowRewardAds());
  // The object survives scene loads, so the test removes it itself.
  eng::destroyImmediate(ads);
}

TEST_F(PlayButtonsTest, HomeLoadsTheMenuAfterTheClick) {
  eng::LogCapture quiet;
  play(1);
  sceneButtons().ButtonHome();
  EXPECT_EQ(clicks(), 1);
  step(2);  // loaded at the end of the frame, started in the next
  EXPECT_EQ(eng::Engine::get().sceneName(), "Menu");
  EXPECT_EQ(panels(), (nlohmann::json{{"difficulty", true}, {"level", false}}));
}

// What the video panel says when no video can be offered: only a real network failure
// asks to check the network.
TEST_F(PlayButtonsTest, NoVideoMessageSaysWhyNoneCanCome) {
  eng::LogCapture quiet;
  struct Case {
    const char* what;
    bool adsOn;
    int decision;  // the player's consent: 0 none yet, 1 consented, 2 declined
    const char* text;
  } cases[] = {
      {"adverts off", false, 1, "No more hints for now"},
      {"consent declined", true, 2, "No more hints for now"},
      {"consented, nothing loaded", true, 1, "No Video Ads. please check your network and try again."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The consent answers go in before the SDK takes ownership of the store, so it starts with the
    // player's decision already made.
    auto consent = std::make_unique<eng::MemorySettingsStore>();
    consent->setInt("decision", c.decision);
    consent->setInt("required", 1);
    adsdk::setSdk(std::make_shared<adsdk::SimulatedAdsSdk>(std::make_unique<FillingNetwork>(), std::move(consent)));
    // With a hint left the press would spend it and never reach the message.
    ScoreCOntrol::hintCount->SetAndSave(0);
    play(1);
    eng::config().set(c.adsOn ? "ads.enabled=true" : "ads.enabled=false");
    sceneButtons().ButtonShowHintList();
    EXPECT_EQ(gm().videoText->text, c.text);
    EXPECT_FALSE(gm().videoButtonOK->gameObject()->activeSelf());
    sceneButtons().ButtonVideoCancel();
    // The cases share one game, so adverts go off again before the next one opens its level.
    eng::config().set("ads.enabled=false");
  }
}

}  // namespace
