/*
 * Keeps one number per setting row in memory, filled from the settings store on first need, and
 * answers the getters from there. Rows share one index: the game's constant rows first, then the
 * declared ones, with the values in the same order. A named getter looks its key up with find and
 * goes through value, on or chosen, which load on demand. A setter clamps, updates memory, raises
 * the revision if the value in effect moved, and then writes the store if asked.
 */
#include "game/player_settings.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "engine/context_slots.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/settings_store.h"

namespace corridors {

namespace {

struct Values {
  bool loaded = false;
  std::vector<PlayerSettingRow> declared;  // after the game's rows
  std::vector<int> values;                 // per row; -1: an unchosen row
  int revision = 0;
};

// Gives the slot without loading it. rowCount and row build on this one, because loaded() itself
// loops over them.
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

// The -1 of an unchosen row is outside its own range, so a stored 5 for the joystick side is
// reported and the row falls back to unchosen, not to left or right.
int readRow(const PlayerSettingRow& r) {
  const int def = r.whileUnchosen ? -1 : r.systemDefault ? r.systemDefault() : r.def;
  return readRange(r.key, def, r.low, r.high);
}

Values& loaded() {
  Values& v = values();
  if (v.loaded) return v;
  v.loaded = true;
  v.values.clear();
  // Pushed in row order, so that position i here is the value of row(i).
  for (int i = 0; i < PlayerSettings::rowCount(); ++i) v.values.push_back(readRow(PlayerSettings::row(i)));
  return v;
}

// Skips the write when the store already holds this value. A missing key is written even if the
// value equals the default, which is what turns a default into a stored choice.
void store(const char* key, int value) {
  eng::SettingsStore& s = eng::settings();
  if (!s.hasKey(key) || s.getInt(key, value) != value) s.setInt(key, value);
}

void changed() { ++values().revision; }

bool valid(int row) { return row >= 0 && row < PlayerSettings::rowCount(); }
const PlayerSettingRow& rowAt(int row) { return PlayerSettings::row(row); }
// Needs a row already checked with valid(). May return -1 for an unchosen row; value() resolves
// that.
int raw(int row) { return loaded().values[static_cast<std::size_t>(row)]; }

// The rows the game's code reads by name; a missing one reads as off.
int rowOf(const char* key) { return PlayerSettings::find(key); }
bool onAt(const char* key) { return PlayerSettings::on(rowOf(key)); }
void setAt(const char* key, int value, bool save = true) { PlayerSettings::set(rowOf(key), value, save); }

std::string lowerCase(std::string s) {
  // The cast to unsigned char is needed because tolower is undefined for negative char values.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

int PlayerSettings::rowCount() { return static_cast<int>(playerSettingRowCount() + values().declared.size()); }

// A reference to a declared row holds only until the next declare(), which may move the vector.
// The index must be in range; nothing is checked here.
const PlayerSettingRow& PlayerSettings::row(int index) {
  const auto game = static_cast<int>(playerSettingRowCount());
  return index < game ? playerSettingRows()[index] : values().declared[static_cast<std::size_t>(index - game)];
}

void PlayerSettings::declare(const PlayerSettingRow& r) {
  Values& v = values();
  v.declared.push_back(r);
  // Before the first load the row is simply read with the others later. Afterwards its value has
  // to be appended here, or the values would be one short of the rows.
  if (v.loaded) v.values.push_back(readRow(r));
}

int PlayerSettings::find(const char* key) {
  // Comparing pointers first is a shortcut for the shared key constants; strcmp catches equal text
  // held elsewhere. With duplicate keys the first row wins.
  for (int i = 0; i < rowCount(); ++i)
    if (row(i).key == key || std::strcmp(row(i).key, key) == 0) return i;
  return -1;
}

int PlayerSettings::value(int row) {
  if (!valid(row)) return 0;
  const int v = raw(row);
  const PlayerSettingRow& r = rowAt(row);
  // The fallback is called on each read and never stored, so a changed config shows at once while
  // the row is unchosen.
  return v < 0 && r.whileUnchosen ? r.whileUnchosen() : v;
}

bool PlayerSettings::chosen(int row) { return valid(row) && raw(row) >= 0; }

// Calls on() for the other row, which may ask forced() in turn, so a chain of rows works. Rows
// must not force each other in a circle: with all of them off the calls would not end.
bool PlayerSettings::forced(int row) {
  if (!valid(row)) return false;
  const char* by = rowAt(row).forcedOnBy;
  return by && on(find(by));
}

bool PlayerSettings::on(int row) { return valid(row) && (value(row) != 0 || forced(row)); }

void PlayerSettings::set(int row, int value, bool save) {
  if (!valid(row)) return;
  Values& v = loaded();
  const PlayerSettingRow& r = rowAt(row);
  value = std::clamp(value, r.low, r.high);
  int& held = v.values[static_cast<std::size_t>(row)];
  // A first choice that equals the unchosen value still counts as the player's choice.
  if (held != value) {
    // Has to be worked out before held is overwritten. With the config's side at 1 and the row
    // unchosen, setting 1 records the choice but leaves the revision alone, while setting 0 raises
    // it.
    const bool moves = PlayerSettings::value(row) != value;
    held = value;
    if (moves) changed();
  }
  // Stands outside the comparison above: a drag with save off has already put the final value in
  // memory, and the release that repeats it must still reach the store.
  if (save) store(r.key, value);
}

int PlayerSettings::musicVolume() { return value(rowOf(kMusicVolumeKey)); }
int PlayerSettings::sfxVolume() { return value(rowOf(kSfxVolumeKey)); }
bool PlayerSettings::joystickSideChosen() { return chosen(rowOf(kJoystickSideKey)); }
JoystickSide PlayerSettings::joystickSide() {
  return value(rowOf(kJoystickSideKey)) == 1 ? JoystickSide::Right : JoystickSide::Left;
}
bool PlayerSettings::joystickShown() { return onAt(kJoystickShownKey); }
bool PlayerSettings::highContrast() { return onAt(kHighContrastKey); }
bool PlayerSettings::reducedMotion() { return onAt(kReducedMotionKey); }
// Reads value() and not on(), so reduced motion does not make the switch look chosen.
bool PlayerSettings::quickStartChosen() { return value(rowOf(kQuickStartKey)) != 0; }
bool PlayerSettings::quickStart() { return onAt(kQuickStartKey); }
bool PlayerSettings::haptics() { return onAt(kHapticsKey); }
bool PlayerSettings::audioGuide() { return onAt(kAudioGuideKey); }
float PlayerSettings::flightScale() { return reducedMotion() ? kReducedFlightScale : 1.0f; }
int PlayerSettings::revision() { return values().revision; }

void PlayerSettings::setMusicVolume(int percent, bool save) { setAt(kMusicVolumeKey, percent, save); }
void PlayerSettings::setSfxVolume(int percent, bool save) { setAt(kSfxVolumeKey, percent, save); }
void PlayerSettings::setJoystickSide(JoystickSide side) {
  setAt(kJoystickSideKey, side == JoystickSide::Right ? 1 : 0);
}
void PlayerSettings::setJoystickShown(bool shown) { setAt(kJoystickShownKey, shown ? 1 : 0); }
void PlayerSettings::setHighContrast(bool on) { setAt(kHighContrastKey, on ? 1 : 0); }
void PlayerSettings::setReducedMotion(bool on) { setAt(kReducedMotionKey, on ? 1 : 0); }
void PlayerSettings::setQuickStart(bool on) { setAt(kQuickStartKey, on ? 1 : 0); }
void PlayerSettings::setHaptics(bool on) { setAt(kHapticsKey, on ? 1 : 0); }
void PlayerSettings::setAudioGuide(bool on) { setAt(kAudioGuideKey, on ? 1 : 0); }

// Declared rows stay; only the values are read again. The revision goes up even if nothing
// differs, so settings get applied afresh.
void PlayerSettings::reload() {
  values().loaded = false;
  loaded();
  changed();
}

nlohmann::json PlayerSettings::state() {
  nlohmann::json j = nlohmann::json::object();
  for (int row = 0; row < rowCount(); ++row) {
    const PlayerSettingRow& r = PlayerSettings::row(row);
    if (!r.stateName) continue;
    const std::string name = r.stateName;
    switch (r.kind) {
      case SettingKind::Percent: j[name] = value(row); break;
      // Reports the switch in effect: quick start stored as 0 reads true under reduced motion.
      case SettingKind::Switch: j[name] = on(row); break;
      case SettingKind::Choice: {
        // Always an option: stored values are checked against the range, set ones clamped.
        const int at = value(row) - r.low;
        if (at >= 0 && at < r.optionCount) j[name] = lowerCase(r.options[at].label);
        break;
      }
    }
    if (r.whileUnchosen) j[name + "Chosen"] = chosen(row);
  }
  return j;
}

}  // namespace corridors
