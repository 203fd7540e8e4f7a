#pragma once
// Every key the settings store may hold, with the values it may take: what a backup
// code carries and what a restore accepts, and how two values of a key are merged
// without losing progress.
#include <map>
#include <string>

namespace corridors {

enum class BackupMerge {
  Higher,       // completed counts, stars, hints: the larger
  LowerRecord,  // best times and fewest slides: the smaller of those set (0: none)
  Lower,        // the guide still to show: once seen, seen
  Incoming,     // settings: the code's choice
  // One piece of a group that only makes sense whole (a best run's result and bytes, an
  // own maze's slot): the group is taken or left as one, see `backupGroup`.
  GroupPart,
};

struct BackupKey {
  int low = 0, high = 0;
  BackupMerge merge = BackupMerge::Incoming;
  std::string what;  // for the player: "Easy 3 stars", "Music volume"
};

// False for a key no version of the game stores (yet).
bool backupKeyInfo(const std::string& key, BackupKey& out);

// The group of a GroupPart key: "RUN_EASY0" for RUN_EASY0_T, "OWN3" for OWN3_NAME0.
std::string backupGroup(const std::string& key);

// Whether a restore without replace takes the incoming group over the current one: a
// best run that is better (time, then slides) or where none is kept; an own maze into a
// slot that is free.
bool backupTakesGroup(const std::string& group, const std::map<std::string, int>& current,
                      const std::map<std::string, int>& incoming);

}  // namespace corridors
