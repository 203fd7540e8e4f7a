// The settings panel in the menu: opening and closing, each control stored at once and
// read back after a restart, the volumes on the sound player's sources, damaged values.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/ui/slider.h"
#include "menu_fixture.h"
#include "ui/settings_panel.h"

using namespace corridors;

namespace {

// Works the settings panel as a player would and compares three views of each setting: the number
// in the store, the value PlayerSettings reports, and what the controls or sound sources show.
// Restarts are played by starting a new run on the same store, so whatever is still there
// afterwards was really written. The last test reverses the path, putting bad numbers into the
// store first and reading them through a new run.
class SettingsPanelTest : public MenuFixture {
 protected:
  // The fallback -99 is outside the values the tests expect, so a key that was never written
  // cannot pass for a stored 0 or 1.
  int stored(const char* key) { return eng::settings().getInt(key, -99); }
};

TEST_F(SettingsPanelTest, OpensFromTheMenuAndEscapeClosesOnlyThePanel) {
  openMenu();
  EXPECT_FALSE(settingsPanelShown(SettingsPanel::instance));
  // Opens the level panel first, so that Escape has two open panels to choose between.
  press("ButtonEasy");
  press("ButtonSettings");
  EXPECT_TRUE(settingsPanelShown(SettingsPanel::instance));
  // Taken after the presses, so that only the Escape could change the count.
  int before = clicks();
  escape();
  EXPECT_FALSE(settingsPanelShown(SettingsPanel::instance));
  EXPECT_TRUE(panels()["level"]) << "the Escape that closed the panel left the level panel alone";
  EXPECT_EQ(clicks(), before);
  press("ButtonSettings");
  press("ButtonSettingsClose");
  EXPECT_FALSE(settingsPanelShown(SettingsPanel::instance));
}

TEST_F(SettingsPanelTest, EveryControlIsStoredAtOnceAndSurvivesARestart) {
  openMenu();
  press("ButtonSettings");
  // Sliders run from 0 to 1 while the store holds whole percents: ending the drag at 0.4 stores
  // 40, and 0.25 stores 25.
  dragSlider("SliderMusic", 0.9f, 0.4f);
  dragSlider("SliderSFX", 0.5f, 0.25f);
  press("ButtonJoystick");
  press("ButtonJoystickRight");
  press("ButtonHighContrast");
  press("ButtonReducedMotion");
  EXPECT_EQ(stored(PlayerSettings::kMusicVolumeKey), 40);
  EXPECT_EQ(stored(PlayerSettings::kSfxVolumeKey), 25);
  EXPECT_EQ(stored(PlayerSettings::kJoystickShownKey), 0);
  EXPECT_EQ(stored(PlayerSettings::kJoystickSideKey), 1);
  EXPECT_EQ(stored(PlayerSettings::kHighContrastKey), 1);
  EXPECT_EQ(stored(PlayerSettings::kReducedMotionKey), 1);

  // A new run on the same store.
  newRunOnSameStore();
  openMenu();
  // Quick start was not pressed here, but reads true because reduced motion is on. The side counts
  // as chosen because its key was stored.
  EXPECT_EQ(PlayerSettings::state(), (nlohmann::json{{"musicVolume", 40},
                                                     {"sfxVolume", 25},
                                                     {"joystickSide", "right"},
                                                     {"joystickSideChosen", true},
                                                     {"joystick", false},
                                                     {"highContrast", true},
                                                     {"reducedMotion", true},
                                                     {"quickStart", true},
                                                     {"haptics", true}}));
  press("ButtonSettings");
  SettingsPanel* sp = SettingsPanel::instance;
  ASSERT_TRUE(sp);
  // The way back from the store: 40 percent becomes 0.4 on the slider.
  EXPECT_FLOAT_EQ(sp->sliderMusic->value(), 0.4f);
  EXPECT_EQ(sp->textSFX->text, "25 %");
  // The label is reached as the button's first child, so a new child placed before it would break
  // this check.
  EXPECT_EQ(
      sp->buttonJoystick->gameObject()->transform().children()[0]->gameObject()->getComponent<eng::UIText>()->text,
      "Off");
}

TEST_F(SettingsPanelTest, VolumesScaleTheSourcesWhileDraggingAndStoreOnRelease) {
  openMenu();
  press("ButtonSettings");
  SoundEngine* se = SoundEngine::instance;
  ASSERT_TRUE(se);
  eng::GameObject* o = eng::world().find("SliderMusic");
  const eng::Rect r = o->getComponent<eng::RectTransform>()->screenRect();
  // Half the slider's width from its left edge stands for the value 0.5. The pointer stays down
  // over the next steps, so the checks see the middle of a drag.
  eng::input().pointerDown(0, {r.min.x + r.size.x * 0.5f, r.center().y});
  step(2);
  EXPECT_FLOAT_EQ(se->music->volume, 0.5f) << "applied while the finger is down";
  EXPECT_FALSE(eng::settings().hasKey(PlayerSettings::kMusicVolumeKey)) << "not written on every move";
  eng::input().pointerUp(0, {r.min.x + r.size.x * 0.5f, r.center().y});
  step(2);
  EXPECT_EQ(stored(PlayerSettings::kMusicVolumeKey), 50);

  dragSlider("SliderSFX", 0.2f, 0.0f);
  EXPECT_FLOAT_EQ(se->audioSource->volume, 0.0f);
  EXPECT_FLOAT_EQ(se->audioSourceFXLoop->volume, 0.0f) << "the walking sound is an effect too";
  // The described switches keep working over the volumes.
  press("ButtonSettingsClose");
  // This switch turns the source off and on but leaves its volume alone, so the 0 set by the
  // slider must still be there at the end.
  press("ButtonSFXPress");
  EXPECT_FALSE(SoundEngine::isSoundSFX);
  EXPECT_FALSE(se->audioSource->enabled);
  press("ButtonSFXPress");
  EXPECT_TRUE(se->audioSource->enabled);
  EXPECT_FLOAT_EQ(se->audioSource->volume, 0.0f);
}

TEST_F(SettingsPanelTest, JoystickSideFollowsTheConfigUntilThePlayerChooses) {
  eng::config().set("controls.joystick_side=right");
  EXPECT_EQ(PlayerSettings::joystickSide(), JoystickSide::Right);
  EXPECT_FALSE(PlayerSettings::joystickSideChosen());
  PlayerSettings::setJoystickSide(JoystickSide::Left);
  EXPECT_EQ(PlayerSettings::joystickSide(), JoystickSide::Left);
  newRunOnSameStore();
  // Left is also the default, so without the config asking for right again this check would pass
  // even if the stored choice had been lost.
  eng::config().set("controls.joystick_side=right");
  EXPECT_EQ(PlayerSettings::joystickSide(), JoystickSide::Left) << "the stored choice wins over the config";
}

TEST_F(SettingsPanelTest, DamagedStoredValuesGiveDefaultsAndAnErrorLine) {
  struct Case {
    const char* key;
    int value;
  };
  // Each value lies outside what its key accepts: volumes run from 0 to 100, so 101 and -1 just
  // miss, and the switches and the side take 0 or 1.
  const Case cases[] = {{PlayerSettings::kMusicVolumeKey, 101}, {PlayerSettings::kSfxVolumeKey, -1},
                        {PlayerSettings::kJoystickSideKey, 2},  {PlayerSettings::kJoystickShownKey, 7},
                        {PlayerSettings::kHighContrastKey, -5}, {PlayerSettings::kReducedMotionKey, 2147483647},
                        {PlayerSettings::kQuickStartKey, 3},    {PlayerSettings::kHapticsKey, -1}};
  for (const Case& c : cases) store(c.key, c.value);
  // Capturing starts before the new run, so that error lines written while the settings are first
  // read are counted.
  eng::LogCapture capture;
  newRunOnSameStore();
  // A damaged side also counts as not chosen, and quick start is false because reduced motion has
  // fallen back to false.
  EXPECT_EQ(PlayerSettings::state(), (nlohmann::json{{"musicVolume", 100},
                                                     {"sfxVolume", 100},
                                                     {"joystickSide", "left"},
                                                     {"joystickSideChosen", false},
                                                     {"joystick", true},
                                                     {"highContrast", false},
                                                     {"reducedMotion", false},
                                                     {"quickStart", false},
                                                     {"haptics", true}}));
  int errors = 0;
  for (const auto& line : capture.texts()) errors += line.find("settings: stored value") != std::string::npos;
  // One line for each of the eight keys; a value reported twice would fail here as well.
  EXPECT_EQ(errors, 8);
  EXPECT_EQ(stored(PlayerSettings::kMusicVolumeKey), 101) << "the file is left as it was until the player changes it";
}

}  // namespace
