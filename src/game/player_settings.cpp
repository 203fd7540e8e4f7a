#include "game/player_settings.h"

#include <algorithm>
#include <string>

#include "engine/config.h"
#include "engine/engine.h"
#include "engine/context_slots.h"
#include "engine/log.h"
#include "engine/settings_store.h"

namespace corridors {

namespace {

struct Values {
  bool loaded = false;
  int music = 100, sfx = 100;
  int side = -1;  // -1: not chosen
  bool joystick = true, highContrast = false, reducedMotion = false, audioGuide = false;
  bool quickStart = false, haptics = true;
  int revision = 0;
};

Values& values() { return eng::contextSlots().get<Values>(); }

// The store may hold anything (an edited or damaged file): out-of-range values are
// reported and replaced by the default, in memory only.
int readRange(const char* key, int def, int lo, int hi) {
  eng::SettingsStore& s = eng::settings();
  if (!s.hasKey(key)) return def;
  int v = s.getInt(key, def);
  if (v < lo || v > hi) {
    eng::logError(std::string("settings: stored value ") + std::to_string(v) + " under " + key + " is outside " +
                  std::to_string(lo) + ".." + std::to_string(hi) + "; using " + std::to_string(def));
    return def;
  }
  return v;
}

Values& loaded() {
  Values& v = values();
  if (v.loaded) return v;
  v.loaded = true;
  v.music = readRange(PlayerSettings::kMusicVolumeKey, 100, 0, 100);
  v.sfx = readRange(PlayerSettings::kSfxVolumeKey, 100, 0, 100);
  v.side = readRange(PlayerSettings::kJoystickSideKey, -1, 0, 1);
  v.joystick = readRange(PlayerSettings::kJoystickShownKey, 1, 0, 1) != 0;
  const eng::Services& system = eng::services();
  v.highContrast = readRange(PlayerSettings::kHighContrastKey, system.prefersMoreContrast() ? 1 : 0, 0, 1) != 0;
  v.reducedMotion = readRange(PlayerSettings::kReducedMotionKey, system.prefersReducedMotion() ? 1 : 0, 0, 1) != 0;
  v.quickStart = readRange(PlayerSettings::kQuickStartKey, 0, 0, 1) != 0;
  v.haptics = readRange(PlayerSettings::kHapticsKey, 1, 0, 1) != 0;
  v.audioGuide = readRange(PlayerSettings::kAudioGuideKey, 0, 0, 1) != 0;
  return v;
}

void store(const char* key, int value) {
  eng::SettingsStore& s = eng::settings();
  if (!s.hasKey(key) || s.getInt(key, value) != value) s.setInt(key, value);
}

JoystickSide configSide() {
  JoystickSide side = JoystickSide::Left;
  eng::Config& cfg = eng::config();
  if (cfg.has("controls.joystick_side")) parseJoystickSide(cfg.getString("controls.joystick_side"), side);
  return side;
}

void changed() { ++values().revision; }

}  // namespace

int PlayerSettings::musicVolume() { return loaded().music; }
int PlayerSettings::sfxVolume() { return loaded().sfx; }
bool PlayerSettings::joystickSideChosen() { return loaded().side >= 0; }
JoystickSide PlayerSettings::joystickSide() {
  int side = loaded().side;
  if (side < 0) return configSide();
  return side == 1 ? JoystickSide::Right : JoystickSide::Left;
}
bool PlayerSettings::joystickShown() { return loaded().joystick; }
bool PlayerSettings::highContrast() { return loaded().highContrast; }
bool PlayerSettings::reducedMotion() { return loaded().reducedMotion; }
bool PlayerSettings::quickStartChosen() { return loaded().quickStart; }
bool PlayerSettings::quickStart() { return quickStartChosen() || reducedMotion(); }
bool PlayerSettings::haptics() { return loaded().haptics; }
float PlayerSettings::flightScale() { return reducedMotion() ? kReducedFlightScale : 1.0f; }
int PlayerSettings::revision() { return values().revision; }

void PlayerSettings::setMusicVolume(int percent, bool save) {
  Values& v = loaded();
  percent = std::clamp(percent, 0, 100);
  if (v.music != percent) {
    v.music = percent;
    changed();
  }
  if (save) store(kMusicVolumeKey, percent);
}

void PlayerSettings::setSfxVolume(int percent, bool save) {
  Values& v = loaded();
  percent = std::clamp(percent, 0, 100);
  if (v.sfx != percent) {
    v.sfx = percent;
    changed();
  }
  if (save) store(kSfxVolumeKey, percent);
}

void PlayerSettings::setJoystickSide(JoystickSide side) {
  Values& v = loaded();
  int code = side == JoystickSide::Right ? 1 : 0;
  // A first choice that equals the config's side still counts as the player's choice.
  if (v.side != code) {
    bool moves = joystickSide() != side;
    v.side = code;
    if (moves) changed();
  }
  store(kJoystickSideKey, code);
}

void PlayerSettings::setJoystickShown(bool shown) {
  Values& v = loaded();
  if (v.joystick != shown) {
    v.joystick = shown;
    changed();
  }
  store(kJoystickShownKey, shown ? 1 : 0);
}

void PlayerSettings::setHighContrast(bool on) {
  Values& v = loaded();
  if (v.highContrast != on) {
    v.highContrast = on;
    changed();
  }
  store(kHighContrastKey, on ? 1 : 0);
}

void PlayerSettings::setReducedMotion(bool on) {
  Values& v = loaded();
  if (v.reducedMotion != on) {
    v.reducedMotion = on;
    changed();
  }
  store(kReducedMotionKey, on ? 1 : 0);
}

void PlayerSettings::setQuickStart(bool on) {
  Values& v = loaded();
  if (v.quickStart != on) {
    v.quickStart = on;
    changed();
  }
  store(kQuickStartKey, on ? 1 : 0);
}

void PlayerSettings::setHaptics(bool on) {
  Values& v = loaded();
  if (v.haptics != on) {
    v.haptics = on;
    changed();
  }
  store(kHapticsKey, on ? 1 : 0);
}

bool PlayerSettings::audioGuide() { return loaded().audioGuide; }

void PlayerSettings::setAudioGuide(bool on) {
  Values& v = loaded();
  if (v.audioGuide != on) {
    v.audioGuide = on;
    changed();
  }
  store(kAudioGuideKey, on ? 1 : 0);
}

void PlayerSettings::reload() {
  values().loaded = false;
  loaded();
  changed();
}

nlohmann::json PlayerSettings::state() {
  return {{"musicVolume", musicVolume()},
          {"sfxVolume", sfxVolume()},
          {"joystickSide", joystickSide() == JoystickSide::Right ? "right" : "left"},
          {"joystickSideChosen", joystickSideChosen()},
          {"joystick", joystickShown()},
          {"highContrast", highContrast()},
          {"reducedMotion", reducedMotion()},
          {"quickStart", quickStart()},
          {"haptics", haptics()}};
}

}  // namespace corridors
