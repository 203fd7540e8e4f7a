/*
 * Prints a data directory's stored values as a backup code, or reads such a code back into the
 * store. A restore goes through decoding, planning, listing and confirming in that order, so
 * applyRestore runs only once the list has been printed and, without --yes, agreed to.
 */
#include "app/backup_command.h"

#include <cstdio>
#include <iostream>
#include <map>

#include "engine/settings_store.h"
#include "game/progress_backup.h"
#include "platform/native/sqlite_settings_store.h"

namespace corridors {

int runBackupCommand(const Options& o, const std::string& dataDir) {
  std::unique_ptr<eng::SettingsStore> store = platform::openSettingsStore(dataDir);
  if (o.backupCommand) {
    std::printf("%s\n", encodeBackup(store->all()).c_str());
    return 0;
  }
  std::map<std::string, int> incoming;
  std::string why;
  if (!decodeBackup(o.restoreCode, incoming, why)) {
    std::fprintf(stderr, "corridors: %s\n", why.c_str());
    return 1;
  }
  const std::vector<BackupChange> changes = planRestore(store->all(), incoming, o.restoreReplace);
  if (changes.empty()) {
    std::printf("nothing to change: this progress already holds everything in the code\n");
    return 0;
  }
  std::printf("restoring would change %zu value%s:\n", changes.size(), changes.size() == 1 ? "" : "s");
  for (const BackupChange& c : changes)
    if (!c.text.empty()) std::printf("  %s\n", c.text.c_str());
  if (!o.restoreYes) {
    std::printf("apply? [y/N] ");
    // The prompt ends without a newline, so it is flushed to be visible before the read blocks.
    std::fflush(stdout);
    std::string answer;
    // End of input counts as a no: with nothing on stdin getline fails and the restore is
    // declined.
    if (!std::getline(std::cin, answer) || (answer != "y" && answer != "Y" && answer != "yes")) {
      std::printf("nothing restored\n");
      return 1;
    }
  }
  applyRestore(*store, changes);
  std::printf("restored %zu value%s\n", changes.size(), changes.size() == 1 ? "" : "s");
  return 0;
}

}  // namespace corridors
