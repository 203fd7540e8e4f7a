// The menu's click handlers on the real menu: difficulty, back, addresses, sound.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../support/scene_buttons.h"
#include "../ui/menu_fixture.h"
#include "engine/log.h"
#include "engine/services.h"
#include "flow/button_control.h"

using namespace corridors;

namespace {

using ButtonControlTest = MenuFixture;

// The cast is unchecked: it relies on the installed services being a RecordingServices, whose
// openedUrls the address test reads.
eng::RecordingServices& services() { return static_cast<eng::RecordingServices&>(eng::services()); }

// The rows are one continuous walk through the menu, so their order matters. Going back changes
// only the panels: after ButtonHard the mode stays 2 and the title "Hard" until another difficulty
// is pressed.
TEST_F(ButtonControlTest, MenuHandlersSwitchPanelsAndModeAfterTheirClick) {
  struct Case {
    const char* button;
    int mode;  // the mode afterwards
    bool levelPanel;
    const char* title;
  } cases[] = {
      {"ButtonHard", 2, true, "Hard"},     {"ButtonBackToMainmenu", 2, false, "Hard"},
      {"ButtonNormal", 1, true, "Normal"}, {"ButtonBackToMainmenu", 1, false, "Normal"},
      {"ButtonEasy", 0, true, "Easy"},
  };
  MainMenu* menu = openMenu();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    int before = clicks();
    press(c.button);
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_EQ(ScoreCOntrol::mcurrentMode, c.mode);
    // Exactly one of the two panels is open at a time, so the difficulty panel is expected as the
    // opposite of the level panel.
    EXPECT_EQ(panels(), (nlohmann::json{{"difficulty", !c.levelPanel}, {"level", c.levelPanel}}));
    EXPECT_EQ(menu->textLevelTitle->text, c.title);
  }
}

TEST_F(ButtonControlTest, AddressButtonsOpenTheirSettingAfterTheClick) {
  eng::config().set("urls.store=market://details?id=test.app");
  eng::config().set("urls.policy=https://example.org/privacy");
  eng::config().set("urls.developer=market://dev?id=Tester");
  openMenu();
  const std::pair<const char*, const char*> cases[] = {
      {"ButtonRatePress", "market://details?id=test.app"},
      {"ButtonPolicyPress", "https://example.org/privacy"},
      {"ButtonMoreGamePress", "market://dev?id=Tester"},
  };
  for (auto& [button, url] : cases) {
    SCOPED_TRACE(button);
    // Emptied before each press, so the comparison below also catches a button that opens a second
    // address.
    services().openedUrls.clear();
    int before = clicks();
    press(button);
    EXPECT_EQ(services().openedUrls, std::vector<std::string>{url});
    EXPECT_EQ(clicks(), before + 1);
  }
  // They need nothing but the sound player, and an empty address opens nothing.
  eng::loadScene("Scene");
  step();
  // Changed after the scene has loaded and still obeyed, so the handler looks the address up when
  // it runs.
  eng::config().set("urls.policy=");
  services().openedUrls.clear();
  eng::LogCapture log;
  // The handlers are called directly on the scene's ButtonControl, without going through a button
  // on screen.
  sceneButtons().ButtonRatePress();
  sceneButtons().ButtonPolicyPress();
  // Only the store address was opened; the empty policy one left an error in the log instead.
  EXPECT_EQ(services().openedUrls, std::vector<std::string>{"market://details?id=test.app"});
  EXPECT_TRUE(log.containsError("no address set for urls.policy"));
}

TEST_F(ButtonControlTest, MusicToggleTwicePressedRestoresEverything) {
  MainMenu* menu = openMenu();
  eng::AudioSource* music = SoundEngine::instance->music.get();
  ASSERT_TRUE(music->isPlaying());
  press("ButtonSoundPress");
  EXPECT_FALSE(SoundEngine::isSoundMusic);
  EXPECT_FALSE(music->enabled);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(menu->imageMusic->sprite, menu->imageMusicOff);
  // The click still sounds, because switching the music off leaves the effects on.
  EXPECT_EQ(clicks(), 1);
  press("ButtonSoundPress");
  EXPECT_TRUE(SoundEngine::isSoundMusic);
  EXPECT_TRUE(music->enabled);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(menu->imageMusic->sprite, menu->imageMusicOn);
  EXPECT_EQ(clicks(), 2);
  EXPECT_EQ(soundState(), (nlohmann::json{{"music", true}, {"sfx", true}}));
}

// The new state applies before the click is played. Switching off therefore counts 0 clicks, and
// switching on again counts its own, making 1.
TEST_F(ButtonControlTest, EffectsToggleOwnClickIsSilentWhenSwitchingOff) {
  MainMenu* menu = openMenu();
  press("ButtonSFXPress");
  EXPECT_FALSE(SoundEngine::isSoundSFX);
  EXPECT_FALSE(SoundEngine::instance->audioSource->enabled);
  EXPECT_EQ(menu->imageSFX->sprite, menu->imageSFXOff);
  EXPECT_EQ(clicks(), 0);
  press("ButtonEasy");  // every click is silent now
  EXPECT_EQ(clicks(), 0);
  press("ButtonSFXPress");
  EXPECT_TRUE(SoundEngine::isSoundSFX);
  EXPECT_EQ(menu->imageSFX->sprite, menu->imageSFXOn);
  EXPECT_EQ(clicks(), 1);
  EXPECT_EQ(soundState(), (nlohmann::json{{"music", true}, {"sfx", true}}));
}

// The choice lives in a static flag of SoundEngine, while the music source is looked up again
// through the instance after each scene change, as the earlier one may be gone.
TEST_F(ButtonControlTest, MusicOffIsCarriedIntoThePlayScene) {
  openMenu();
  press("ButtonSoundPress");
  press("ButtonEasy");
  press("Level 1");
  step();
  ASSERT_EQ(eng::Engine::get().sceneName(), "Scene");
  // Stops the test here, since the next lines go through the pointer.
  ASSERT_NE(SoundEngine::instance, nullptr);
  EXPECT_FALSE(SoundEngine::instance->music->enabled);
  EXPECT_FALSE(SoundEngine::instance->music->isPlaying());
  eng::loadScene("Menu");
  step(2);
  // Back in the menu the icon must match the carried state, and one press must be enough to start
  // the music again.
  EXPECT_EQ(MainMenu::instance->imageMusic->sprite, MainMenu::instance->imageMusicOff);
  press("ButtonSoundPress");
  EXPECT_TRUE(SoundEngine::instance->music->isPlaying());
}

}  // namespace
