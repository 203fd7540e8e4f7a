#pragma once
// The player's own settings (the settings panel): music and effects volume, the
// joystick's side and whether it shows, high contrast and reduced motion. Stored in the
// settings store under the keys below, each change written at once; read on first use
// (after the platform has put the real store in place) and kept for the run, on the
// context.
//
// The joystick's side follows the config key controls.joystick_side until the player
// picks a side; from then on the stored choice wins. High contrast and reduced motion
// follow the system's wishes (the page's prefers-contrast and prefers-reduced-motion)
// the same way, until the player changes the switch.
//
// Every setting is a row of game/player_setting_rows.cpp; the named getters and setters
// below are the rows the game's code reads by name, the generic ones serve any row.
#include <vector>

#include <nlohmann/json.hpp>

#include "game/joystick_side.h"
#include "game/player_setting_rows.h"

namespace corridors {

class PlayerSettings {
 public:
  static constexpr const char* kMusicVolumeKey = "SETTINGS_MUSIC_VOLUME";      // 0..100, default 100
  static constexpr const char* kSfxVolumeKey = "SETTINGS_SFX_VOLUME";          // 0..100, default 100
  static constexpr const char* kJoystickSideKey = "SETTINGS_JOYSTICK_SIDE";    // 0 left, 1 right; none: config
  static constexpr const char* kJoystickShownKey = "SETTINGS_JOYSTICK";        // 1 shown, 0 swipes and keys only
  static constexpr const char* kHighContrastKey = "SETTINGS_HIGH_CONTRAST";    // 0 / 1
  static constexpr const char* kReducedMotionKey = "SETTINGS_REDUCED_MOTION";  // 0 / 1
  static constexpr const char* kQuickStartKey = "SETTINGS_QUICK_START";        // 0 / 1, default 0
  static constexpr const char* kHapticsKey = "SETTINGS_HAPTICS";               // 0 / 1, default 1
  static constexpr const char* kAudioGuideKey = "SETTINGS_AUDIO_GUIDE";        // 0 / 1

  // Camera flights take this share of their usual time under reduced motion.
  static constexpr float kReducedFlightScale = 0.25f;

  static int musicVolume();  // percent
  static int sfxVolume();
  static JoystickSide joystickSide();
  static bool joystickSideChosen();  // false: the config's side
  static bool joystickShown();
  static bool highContrast();
  static bool reducedMotion();
  // The stored switch; in effect also under reduced motion.
  static bool quickStartChosen();
  static bool quickStart();
  static bool haptics();
  static bool audioGuide();  // stops and the exit said in words and sounds

  // 1, or kReducedFlightScale under reduced motion.
  static float flightScale();
  // Music and effects gain: the volume as 0..1.
  static float musicGain() { return static_cast<float>(musicVolume()) / 100.0f; }
  static float sfxGain() { return static_cast<float>(sfxVolume()) / 100.0f; }

  // Each applies at once; `save` false keeps it in memory only (a slider being dragged).
  static void setMusicVolume(int percent, bool save = true);
  static void setSfxVolume(int percent, bool save = true);
  static void setJoystickSide(JoystickSide side);
  static void setJoystickShown(bool shown);
  static void setHighContrast(bool on);
  static void setReducedMotion(bool on);
  static void setQuickStart(bool on);
  static void setHaptics(bool on);
  static void setAudioGuide(bool on);
  // Reads the store again (after a restore wrote it).
  static void reload();

  // Goes up with every change: whoever applies a setting compares it with the one it
  // applied last.
  static int revision();

  // `settings` of the state output.
  static nlohmann::json state();

  // ---- any row, by its index: the game's rows, then any declared since the run began
  static int rowCount();
  static const PlayerSettingRow& row(int index);  // 0 .. rowCount() - 1
  // Adds a row for the rest of the run (read from the store like the others).
  static void declare(const PlayerSettingRow& row);
  static int find(const char* key);  // -1: no such row
  static int value(int row);         // in effect: stored, default or the unchosen row's fallback
  static bool chosen(int row);       // false while a row with `whileUnchosen` has no choice
  static bool forced(int row);       // a Switch held on by its `forcedOnBy` row
  static bool on(int row);           // a Switch in effect
  // Clamped to the row's range; `save` false keeps it in memory only.
  static void set(int row, int value, bool save = true);
};

}  // namespace corridors
