#include "game/player_setting_rows.h"

#include "engine/config.h"
#include "engine/engine.h"
#include "game/joystick_side.h"
#include "game/player_settings.h"

namespace corridors {

namespace {

int prefersMoreContrast() { return eng::services().prefersMoreContrast() ? 1 : 0; }
int prefersReducedMotion() { return eng::services().prefersReducedMotion() ? 1 : 0; }

// The config's side (controls.joystick_side), read each time: a --set may change it.
int configJoystickSide() {
  JoystickSide side = JoystickSide::Left;
  eng::Config& cfg = eng::config();
  if (cfg.has("controls.joystick_side")) parseJoystickSide(cfg.getString("controls.joystick_side"), side);
  return side == JoystickSide::Right ? 1 : 0;
}

PlayerSettingRow percent(const char* key, const char* label, const char* name, const char* stateName) {
  return {key, SettingKind::Percent, 0, 100, 100, nullptr, nullptr, label, name, {}, stateName};
}

PlayerSettingRow onOff(const char* key, int def, const char* label, const char* name, const char* stateName) {
  return {key, SettingKind::Switch, 0, 1, def, nullptr, nullptr, label, name, {}, stateName};
}

}  // namespace

const std::vector<PlayerSettingRow>& playerSettingRows() {
  static const std::vector<PlayerSettingRow> rows = [] {
    std::vector<PlayerSettingRow> r;
    using P = PlayerSettings;
    r.push_back(percent(P::kMusicVolumeKey, "Music volume", "SliderMusic", "musicVolume"));
    r.push_back(percent(P::kSfxVolumeKey, "Effects volume", "SliderSFX", "sfxVolume"));
    r.back().clickOnRelease = true;
    r.push_back(onOff(P::kJoystickShownKey, 1, "Joystick", "ButtonJoystick", "joystick"));
    r.push_back({P::kJoystickSideKey,
                 SettingKind::Choice,
                 0,
                 1,
                 -1,
                 nullptr,
                 configJoystickSide,
                 "Joystick side",
                 "JoystickSide",
                 {{"Left", "ButtonJoystickLeft"}, {"Right", "ButtonJoystickRight"}},
                 "joystickSide"});
    r.push_back(onOff(P::kHighContrastKey, 0, "High contrast", "ButtonHighContrast", "highContrast"));
    r.back().systemDefault = prefersMoreContrast;
    r.push_back(onOff(P::kReducedMotionKey, 0, "Reduced motion", "ButtonReducedMotion", "reducedMotion"));
    r.back().systemDefault = prefersReducedMotion;
    // Reduced motion always starts quickly.
    r.push_back(onOff(P::kQuickStartKey, 0, "Quick start", "ButtonQuickStart", "quickStart"));
    r.back().forcedOnBy = P::kReducedMotionKey;
    r.push_back(onOff(P::kHapticsKey, 1, "Vibration", "ButtonHaptics", "haptics"));
    // Has a `state` key of its own, `audioGuide`, outside `settings`.
    r.push_back(onOff(P::kAudioGuideKey, 0, "Audio guide", "ButtonAudioGuide", nullptr));
    return r;
  }();
  return rows;
}

}  // namespace corridors
