#include "game/backup_keys.h"

#include <climits>
#include <cstdlib>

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
  if (digits.size() > 9 || (digits.size() > 1 && digits[0] == '0')) return false;
  for (char c : digits)
    if (c < '0' || c > '9') return false;
  n = std::atoi(digits.c_str());
  return true;
}

struct Setting {
  const char* key;
  int low, high;
  const char* what;
};

}  // namespace

bool backupKeyInfo(const std::string& key, BackupKey& out) {
  static const Setting settings[] = {
      {PlayerSettings::kMusicVolumeKey, 0, 100, "Music volume"},
      {PlayerSettings::kSfxVolumeKey, 0, 100, "Effects volume"},
      {PlayerSettings::kJoystickSideKey, 0, 1, "Joystick side"},
      {PlayerSettings::kJoystickShownKey, 0, 1, "Joystick"},
      {PlayerSettings::kHighContrastKey, 0, 1, "High contrast"},
      {PlayerSettings::kReducedMotionKey, 0, 1, "Reduced motion"},
      {PlayerSettings::kAudioGuideKey, 0, 1, "Audio guide"},
  };
  for (const Setting& s : settings)
    if (key == s.key) {
      out = {s.low, s.high, BackupMerge::Incoming, s.what};
      return true;
    }
  if (key == "IS__GUIDE") {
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
    if (key == m.progressKey) {
      out = {0, m.levelCount(), BackupMerge::Higher, name + " levels completed"};
      return true;
    }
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

}  // namespace corridors
