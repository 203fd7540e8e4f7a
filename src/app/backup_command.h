#pragma once
// `corridors backup` and `corridors restore CODE [--replace] [--yes]` on a data directory.
#include <string>

#include "app/command_line.h"

namespace corridors {

// The exit code: 0 done (or nothing to change), 1 a refused code or a declined restore.
int runBackupCommand(const Options& o, const std::string& dataDir);

}  // namespace corridors
