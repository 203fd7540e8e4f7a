/*
 * Decides which stored keys a backup may carry and how each is merged. backupKeyInfo matches a key
 * against fixed names and numbered patterns and fills in its range, merge rule and label; it
 * returns false for a key it does not know. Keys marked GroupPart belong together: backupGroup
 * gives their common name, and backupTakesGroup accepts or refuses the group as a whole, so parts
 * of two records are not mixed.
 */
#include "game/backup_keys.h"

#include <climits>
#include <cstdlib>
#include <optional>

#include "game/best_runs.h"
#include "game/calendar_date.h"
#include "game/mode_table.h"
#include "game/player_settings.h"

namespace corridors {

namespace {

constexpr int kMany = INT_MAX;

// `key` is `base` followed by a decimal number without sign or leading zeros.
bool numbered(const std::string& key, const std::string& base, int& n) {
  if (key.size() <= base.size() || key.compare(0, base.size(), base) != 0) return false;
  const std::string digits = key.substr(base.size());
  // Nine digits at most keep the value within int for atoi. "0" passes but "07" does not, so each
  // number has just one spelling.
  if (digits.size() > 9 || (digits.size() > 1 && digits[0] == '0')) return false;
  for (char c : digits)
    if (c < '0' || c > '9') return false;
  n = std::atoi(digits.c_str());
  return true;
}

// The slot of an own maze's key, OWN<0..49>_<FIELD>; -1 for any other key.
int ownMazeSlot(const std::string& key) {
  constexpr int kOwnSlots = 50;
  int slot = 0;
  // "OWN12_SIZE" splits into "OWN12" and "SIZE" and gives slot 12. "OWN50_SIZE" is past the last
  // slot, and "OWN1_" has no field, so both give -1. A second underscore is refused by the loop
  // below.
  const std::size_t cut = key.find('_');
  if (cut == std::string::npos || cut + 1 >= key.size() || !numbered(key.substr(0, cut), "OWN", slot) ||
      slot >= kOwnSlots)
    return -1;
  for (std::size_t i = cut + 1; i < key.size(); ++i)
    if (!((key[i] >= 'A' && key[i] <= 'Z') || (key[i] >= '0' && key[i] <= '9'))) return -1;
  return slot;
}

struct Setting {
  const char* key;
  int low, high;
  const char* what;
};

}  // namespace

bool backupKeyInfo(const std::string& key, BackupKey& out) {
  for (int i = 0; i < PlayerSettings::rowCount(); ++i)
    if (const PlayerSettingRow& r = PlayerSettings::row(i); key == r.key) {
      out = {r.low, r.high, BackupMerge::Incoming, r.label};
      return true;
    }
  static const Setting settings[] = {
      {"LAST_MODE_PLAYED", INT_MIN, kMany, "Last mode played"},  // no mode: none
      {"LAB_WIDTH", INT_MIN, kMany, "Maze lab width"},           // read clamped
      {"LAB_HEIGHT", INT_MIN, kMany, "Maze lab height"},
      {"LAB_STRAIGHT", INT_MIN, kMany, "Maze lab straightness"},
      {"LAB_LOOPS", INT_MIN, kMany, "Maze lab loops"},
      {"LAB_SEED", INT_MIN, kMany, "Maze lab seed"},
  };
  for (const Setting& s : settings)
    if (key == s.key) {
      out = {s.low, s.high, BackupMerge::Incoming, s.what};
      return true;
    }
  if (key == "TIP_QUICK_START") {
    out = {0, 1, BackupMerge::Higher, "Quick start tip seen"};
    return true;
  }
  if (isBestRunKey(key) || ownMazeSlot(key) >= 0) {
    // Own maze keys begin with 'O', so the first letter is enough to choose the label.
    out = {INT_MIN, kMany, BackupMerge::GroupPart, (key[0] == 'R' ? "Best run " : "Own maze ") + backupGroup(key)};
    return true;
  }
  if (key == "IS__GUIDE") {
    // The guide shows at 1, so taking the lower value keeps it off once either side has it off.
    out = {0, 1, BackupMerge::Lower, "Guide"};
    return true;
  }
  if (key == "Hint_Count") {
    out = {0, kMany, BackupMerge::Higher, "Hints"};
    return true;
  }
  if (key == "DAILY_DAYS") {
    out = {0, kMany, BackupMerge::Higher, "Daily mazes won"};
    return true;
  }
  int n = 0;
  for (const Mode& m : modes()) {
    const std::string name = m.name;
    // The bare progress key holds the number of completed levels; the same key followed by a
    // number holds one level's stars, so the two are told apart by the digits.
    if (key == m.progressKey) {
      out = {0, m.levelCount(), BackupMerge::Higher, name + " levels completed"};
      return true;
    }
    // Key numbers count from 0 and labels from 1: number 4 is labelled level 5. In a mode of 20
    // levels, 19 is the last number accepted.
    if (numbered(key, m.progressKey, n) && n < m.levelCount()) {
      out = {0, kMany, BackupMerge::Higher, name + " " + std::to_string(n + 1) + " stars"};
      return true;
    }
    if (numbered(key, m.bestTimeKey, n) && n < m.levelCount()) {
      out = {0, kMany, BackupMerge::LowerRecord, name + " " + std::to_string(n + 1) + " best time"};
      return true;
    }
    if (numbered(key, m.bestSlidesKey, n) && n < m.levelCount()) {
      out = {0, kMany, BackupMerge::LowerRecord, name + " " + std::to_string(n + 1) + " fewest slides"};
      return true;
    }
  }
  static const struct {
    const char* base;
    BackupMerge merge;
    const char* what;
  } daily[] = {{"DAILY_TIME", BackupMerge::LowerRecord, "best time"},
               {"DAILY_SLIDES", BackupMerge::LowerRecord, "fewest slides"},
               {"DAILY_STARS", BackupMerge::Higher, "stars"}};
  for (const auto& d : daily)
    if (numbered(key, d.base, n))
      if (std::optional<CalendarDate> date = dateFromNumber(n)) {
        out = {0, kMany, d.merge, "Daily " + formatCalendarDate(*date) + " " + d.what};
        return true;
      }
  return false;
}

std::string backupGroup(const std::string& key) {
  // An own maze's field has no underscore, so "OWN12_SIZE" gives "OWN12". Other keys are cut at
  // their last underscore, which leaves earlier ones in the group name; a key with none comes back
  // whole.
  if (ownMazeSlot(key) >= 0) return key.substr(0, key.find('_'));
  return key.substr(0, key.rfind('_'));
}

bool backupTakesGroup(const std::string& group, const std::map<std::string, int>& current,
                      const std::map<std::string, int>& incoming) {
  auto get = [](const std::map<std::string, int>& m, const std::string& k) {
    auto it = m.find(k);
    return it == m.end() ? std::optional<int>() : std::optional<int>(it->second);
  };
  // An own maze is taken only into an empty slot, one whose size is absent or 0, so a restore does
  // not replace a maze already there.
  if (group.rfind("OWN", 0) == 0) return get(current, group + "_SIZE").value_or(0) == 0;
  const std::optional<int> n = get(current, group + "_N");
  // No _N entry means there is no run here to compare with, so the incoming one is taken.
  if (!n) return true;
  const int t = get(current, group + "_T").value_or(0), s = get(current, group + "_S").value_or(0);
  const int it = get(incoming, group + "_T").value_or(0), is = get(incoming, group + "_S").value_or(0);
  // Time decides first and slides break a tie. Against a current 5000 with 12 slides, 5000 with 10
  // is taken, while an equal run is not and the current one stays.
  return it < t || (it == t && is < s);
}

}  // namespace corridors
