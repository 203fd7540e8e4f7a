#pragma once
// Every key the settings store may hold, with the values it may take: what a backup
// code carries and what a restore accepts, and how two values of a key are merged
// without losing progress.
#include <string>

namespace corridors {

enum class BackupMerge {
  Higher,       // completed counts, stars, hints: the larger
  LowerRecord,  // best times and fewest slides: the smaller of those set (0: none)
  Lower,        // the guide still to show: once seen, seen
  Incoming,     // settings: the code's choice
};

struct BackupKey {
  int low = 0, high = 0;
  BackupMerge merge = BackupMerge::Incoming;
  std::string what;  // for the player: "Easy 3 stars", "Music volume"
};

// False for a key no version of the game stores (yet).
bool backupKeyInfo(const std::string& key, BackupKey& out);

}  // namespace corridors
