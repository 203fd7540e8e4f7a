#include "game/player_setting_rows.h"

#include <iterator>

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

using P = PlayerSettings;
constexpr SettingKind kPercent = SettingKind::Percent, kSwitch = SettingKind::Switch, kChoice = SettingKind::Choice;

constexpr SettingOption kSides[] = {{"Left", "ButtonJoystickLeft"}, {"Right", "ButtonJoystickRight"}};

// key, kind, low, high, default, system default, while unchosen, label, control name,
// options, option count, `state` name, forced on by, click on release
constexpr PlayerSettingRow kRows[] = {
    {P::kMusicVolumeKey, kPercent, 0, 100, 100, nullptr, nullptr, "Music volume", "SliderMusic", nullptr, 0,
     "musicVolume"},
    {P::kSfxVolumeKey, kPercent, 0, 100, 100, nullptr, nullptr, "Effects volume", "SliderSFX", nullptr, 0, "sfxVolume",
     nullptr, true},
    {P::kJoystickShownKey, kSwitch, 0, 1, 1, nullptr, nullptr, "Joystick", "ButtonJoystick", nullptr, 0, "joystick"},
    {P::kJoystickSideKey, kChoice, 0, 1, -1, nullptr, configJoystickSide, "Joystick side", "JoystickSide", kSides, 2,
     "joystickSide"},
    {P::kHighContrastKey, kSwitch, 0, 1, 0, prefersMoreContrast, nullptr, "High contrast", "ButtonHighContrast",
     nullptr, 0, "highContrast"},
    {P::kReducedMotionKey, kSwitch, 0, 1, 0, prefersReducedMotion, nullptr, "Reduced motion", "ButtonReducedMotion",
     nullptr, 0, "reducedMotion"},
    // Reduced motion always starts quickly.
    {P::kQuickStartKey, kSwitch, 0, 1, 0, nullptr, nullptr, "Quick start", "ButtonQuickStart", nullptr, 0, "quickStart",
     P::kReducedMotionKey},
    {P::kHapticsKey, kSwitch, 0, 1, 1, nullptr, nullptr, "Vibration", "ButtonHaptics", nullptr, 0, "haptics"},
    // Has a `state` key of its own, `audioGuide`, outside `settings`.
    {P::kAudioGuideKey, kSwitch, 0, 1, 0, nullptr, nullptr, "Audio guide", "ButtonAudioGuide"},
};

}  // namespace

const PlayerSettingRow* playerSettingRows() { return kRows; }
std::size_t playerSettingRowCount() { return std::size(kRows); }

}  // namespace corridors
