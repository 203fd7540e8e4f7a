#pragma once
// The player's stored settings, one row each, in the settings panel's order. A row is all
// the game knows about a setting: its key in the settings store, its range and default,
// and how the panel, the `state` output and a backup show it. PlayerSettings loads,
// checks, stores and reports every row; the settings panel builds one control per row.
// A new setting is a new row here, plus the code that reads it.
#include <cstddef>

namespace corridors {

enum class SettingKind {
  Percent,  // 0..100, a slider with "N %" at the row's right
  Switch,   // 0 / 1, an On / Off pill
  Choice,   // low..high, one pill per option, the chosen one filled
};

struct SettingOption {
  const char* label;  // the pill's text; lower-cased, the value in `state`
  const char* name;   // the pill's object (and button) name
};

struct PlayerSettingRow {
  const char* key;  // in the settings store: "SETTINGS_HAPTICS"
  SettingKind kind;
  int low, high;  // what the store may hold
  int def;        // while the store holds nothing
  // When set, the default instead, read as the store is loaded (the system's wishes).
  int (*systemDefault)() = nullptr;
  // When set, the row stays unchosen (no stored value, kept as -1) until the player picks,
  // and this gives the value in effect meanwhile (the config's); `state` adds
  // "<stateName>Chosen".
  int (*whileUnchosen)() = nullptr;
  const char* label = "";  // the panel's row and a backup's name for the key: "Vibration"
  // The control's object name (a slider's or a switch's; a Choice row's label stem, its
  // options name their own pills); scripts press buttons by these names.
  const char* name = "";
  // Choice rows: `optionCount` options, value `low` first.
  const SettingOption* options = nullptr;
  int optionCount = 0;
  const char* stateName = nullptr;  // its key under `settings` in `state`; null: none
  // A Switch in effect (and shown on, not pressable) while this other row's switch is on.
  const char* forcedOnBy = nullptr;
  bool clickOnRelease = false;  // a Percent row: a click when let go, heard at the new level
};

// The game's rows, in the panel's order.
const PlayerSettingRow* playerSettingRows();
std::size_t playerSettingRowCount();

}  // namespace corridors
