#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/calendar_date.h"
#include "maze/generator/lab_settings.h"

namespace corridors {

struct Options {
  std::string dataDir;  // empty: the platform's per-user data directory
  std::string script;
  bool headless = false;
  std::string scene;
  std::optional<int> mode, level;
  std::optional<CalendarDate> daily;  // --daily: open that date's daily maze
  std::optional<std::uint64_t> seed;
  std::string configFile;
  std::vector<std::string> sets;
  bool levelsCommand = false;
  std::optional<int> levelsMode, levelsLevel;
  std::optional<CalendarDate> levelsDaily;
  std::optional<LabSettings> levelsLab;  // levels --lab W,H,STRAIGHT,LOOPS,SEED
  bool levelsRate = false;               // levels --rate
  std::string maze, levelsMaze;          // --maze CODE, checked to read
  bool verifyCommand = false;
  std::string verifyMaze, verifyRun;
  bool backupCommand = false;   // corridors backup
  bool restoreCommand = false;  // corridors restore CODE [--replace] [--yes]
  std::string restoreCode;
  bool restoreReplace = false, restoreYes = false;
};

// Parses argv. Returns -1 to go on, or an exit code (0 after --help/--version,
// 2 after a bad argument, with a one-line error and the usage printed).
int parseCommandLine(int argc, char** argv, Options& out);
std::string usageText();
// An argument as an error line echoes it: at most about 200 characters (cut at a
// character boundary, with the full length said), control characters shown as '?',
// so the error stays one readable line.
std::string clipArgument(const std::string& arg);

}  // namespace corridors
