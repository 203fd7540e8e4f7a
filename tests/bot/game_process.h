#pragma once
// Running the real game binary (and the sqlite3 command-line client) from tests:
// start, wait with a time-out, kill, and read what it printed.
#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace bot {

const std::string& gameBinary();  // the corridors binary of this build

struct ProcessResult {
  int exitCode = -1;  // -1 when it did not exit normally
  int signal = 0;     // the signal that ended it, if any
  bool timedOut = false;
  std::string out, err;
};

// Starts argv with stdout and stderr going to the two files; returns its pid (-1 on failure).
pid_t startProcess(const std::vector<std::string>& argv, const std::string& outPath, const std::string& errPath);
// Waits for `pid` at most `timeoutSeconds` (then kills it); fills exitCode, signal, timedOut.
ProcessResult waitProcess(pid_t pid, double timeoutSeconds);
// Runs argv to its end, with output captured.
ProcessResult runProcess(const std::vector<std::string>& argv, double timeoutSeconds = 300);
// The game headless on a data directory with a script, plus any further arguments.
ProcessResult runGameScript(const std::string& dataDir, const std::string& script,
                            const std::vector<std::string>& extra = {}, double timeoutSeconds = 300);

// Every `state:` line printed, parsed.
std::vector<nlohmann::json> stateLines(const std::string& out);
// Lines starting with "error: ".
std::vector<std::string> errorLines(const std::string& out);

// A fresh empty directory under the temporary directory, unique to this process.
std::string freshDir(const std::string& name);
std::string writeText(const std::string& path, const std::string& text);
std::string readText(const std::string& path);

// The settings table as the sqlite3 command-line client reads it.
struct StoreRows {
  bool ok = false;
  std::string error;                        // why not ok (client missing, query failed)
  std::string integrity;                    // PRAGMA integrity_check's answer ("ok")
  std::map<std::string, long long> values;  // key -> value, integer rows only
  std::vector<std::string> nonIntegers;     // keys whose value is not an integer
};
bool haveSqliteCli();
StoreRows readStoreWithCli(const std::string& dbPath);

}  // namespace bot
