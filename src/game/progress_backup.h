#pragma once
// Backup codes: every stored key of the settings store in one line of text a player can
// keep, with a check, and the restore that reads one back.
//
//   CORRIDORS-<format>-<payload>-<check>
//
// The payload is "KEY=VALUE" lines, sorted, in unpadded base64url; the check is the
// CRC-32 of those lines as 8 hex digits. A restore merges by default (never a lower star
// or a worse record); with `replace` every key of the code takes the code's value.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class SettingsStore;
}

namespace corridors {

constexpr int kBackupFormat = 1;

std::string encodeBackup(const std::map<std::string, int>& values);
// False with the reason (said to the player) in `error`; `out` is then empty.
bool decodeBackup(const std::string& code, std::map<std::string, int>& out, std::string& error);

struct BackupChange {
  std::string key;
  std::optional<int> before;  // none: not stored yet
  int after = 0;
  std::string text;  // "Easy 3 stars: 1 -> 3"
};

// What restoring `incoming` over `current` would write, in key order.
std::vector<BackupChange> planRestore(const std::map<std::string, int>& current,
                                      const std::map<std::string, int>& incoming, bool replace);
// Writes the changes in one batch: all of them or, if the run dies, none.
void applyRestore(eng::SettingsStore& store, const std::vector<BackupChange>& changes);

}  // namespace corridors
