#include "app/app.h"

#include <malloc.h>

#include <csignal>
#include <cstdio>
#include <filesystem>

#include "app/backup_command.h"
#include "app/command_line.h"
#include "app/drivers.h"
#include "app/game_run.h"
#include "app/script.h"
#include "app/script_file.h"
#include "app/script_runner.h"
#include "engine/config.h"
#include "engine/log.h"
#include "maze/codes/played_maze_code.h"
#include "maze/daily/daily_level.h"
#include "maze/lab/lab_level.h"
#include "maze/levels/given_level.h"
#include "maze/levels/level_dump.h"
#include "maze/rating/level_rating.h"
#include "maze/runs/run_code.h"
#include "maze/runs/run_maze.h"
#include "platform/headless/headless_platform.h"
#include "platform/native/data_dir_lock.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/window_platform.h"
#include "ui/backup_dialog.h"
#include "ui/code_entry_panel.h"

namespace corridors {

namespace {

// 2 is a bad argument or script; this is a refusal to start, like a window that cannot open.
constexpr int kExitDataDirInUse = 1;

// The C library's own count of the heap in use (in the window it includes the GL
// driver's allocations).
void logHeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  // mallinfo2 counts blocks from the heap arenas (uordblks) apart from large blocks mapped on
  // their own (hblkhd), so both are needed: 3 MiB and 1 MiB give 4096 KiB.
  eng::logInfo("memory: " + std::to_string((m.uordblks + m.hblkhd) / 1024) + " KiB of heap in use");
}

void printLine(const std::string& s) {
  std::fputs(s.c_str(), stdout);
  std::fputc('\n', stdout);
  // Flushed line by line, so whoever reads a pipe gets each line at once and a crash does not lose
  // the last ones.
  std::fflush(stdout);
}

int runLevels(const Options& o) {
  if (!o.levelsMaze.empty()) {
    const MazeCodeResult r = decodeMazeCode(o.levelsMaze);
    switch (r.code.kind) {
      case MazeCodeKind::Level: std::fputs(dumpLevels(r.code.mode, r.code.level)->c_str(), stdout); return 0;
      case MazeCodeKind::Daily: std::fputs(dumpDailyLevel(r.code.date).c_str(), stdout); return 0;
      case MazeCodeKind::HandMade:
        std::fputs(dumpGivenLevel(givenMazeOf(r.code.handMade, normalizeMazeCode(o.levelsMaze))).c_str(), stdout);
        return 0;
      case MazeCodeKind::Lab: std::fputs(dumpLabLevel(r.code.lab).c_str(), stdout); return 0;
    }
    return 2;
  }
  if (o.levelsDaily) {
    std::fputs(dumpDailyLevel(*o.levelsDaily).c_str(), stdout);
    return 0;
  }
  if (o.levelsLab) {
    LabLevel level(*o.levelsLab);
    level.init();
    std::fputs(dumpLevel(level, kLabDumpMode, kLabDumpLevel).c_str(), stdout);
    printLine("code: " + encodeLabCode(*o.levelsLab));
    printLine(ratingLine(rateLevel(level)));
    return 0;
  }
  if (o.levelsRate) {
    std::fputs(ratedLevelsText().c_str(), stdout);
    return 0;
  }
  auto text = dumpLevels(o.levelsMode.value_or(-1), o.levelsLevel.value_or(-1));
  if (!text) {
    std::fprintf(stderr, "corridors: no such level\n%s", usageText().c_str());
    return 2;
  }
  std::fputs(text->c_str(), stdout);
  return 0;
}

// `run: ok TIME_MS SLIDES` (exit 0) or why not (exit 2).
int runVerify(const Options& o) {
  RunMaze maze;
  std::string why;
  if (!runMazeOf(decodeMazeCode(o.verifyMaze).code, maze, why)) {
    std::fprintf(stderr, "corridors: %s\n", why.c_str());
    return 2;
  }
  const RunCodeResult run = decodeRunCode(o.verifyRun);
  if (!run.ok) {
    printLine("run: invalid at frame 0: " + run.error);
    return 2;
  }
  const RunCheck check = checkRun(maze, run.run);
  printLine(runCheckLine(check));
  return check.ok && check.won ? 0 : 2;
}

// The data directory: made if missing. When it cannot be made the game still runs,
// keeping progress in memory (the store logs why).
std::string prepareDataDir(const Options& o) {
  std::string dir = o.dataDir.empty() ? eng::sdl::SdlPlatform::defaultDataDir() : o.dataDir;
  // An empty path is passed on as it is; runApp then skips both the lock and config.toml.
  if (dir.empty()) return dir;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) eng::logError("cannot create the data directory " + dir + ": " + ec.message());
  return dir;
}

}  // namespace

int runApp(int argc, char** argv) {
  Options o;
  int rc = parseCommandLine(argc, argv, o);
  if (rc >= 0) return rc;
  if (o.levelsCommand) return runLevels(o);
  if (o.verifyCommand) return runVerify(o);

  const bool scripted = !o.script.empty();
  std::vector<ScriptCommand> commands;
  if (scripted) {
    std::string source, why;
    if (!readScriptFile(o.script, source, why)) {
      std::fprintf(stderr, "corridors: cannot read script %s: %s\n%s", clipArgument(o.script).c_str(), why.c_str(),
                   usageText().c_str());
      return 2;
    }
    ScriptError err;
    if (!parseScript(source, commands, err)) {
      printLine(err.message());
      return 2;
    }
    // Scripted runs print log lines on stdout, in order with `state` lines.
    eng::setLogSink([](eng::LogLevel level, const std::string& text) {
      printLine((level == eng::LogLevel::Error ? "error: " : "log: ") + text);
    });
  }

  // A write past `ulimit -f` then fails with an error the store reports, instead of
  // the signal ending the game without a word.
  std::signal(SIGXFSZ, SIG_IGN);

  std::string dataDir = prepareDataDir(o);
  platform::DataDirLock dataDirLock;  // held until the run ends
  if (!dataDir.empty()) {
    std::string why;
    const auto lock = dataDirLock.acquire(dataDir, why);
    if (lock == platform::DataDirLock::Status::InUse) {
      std::fprintf(stderr, "corridors: the data directory %s is in use by another corridors process\n",
                   clipArgument(dataDir).c_str());
      return kExitDataDirInUse;
    }
    std::error_code ec;
    if (lock == platform::DataDirLock::Status::Unavailable && std::filesystem::is_directory(dataDir, ec)) {
      // Without a lock nothing would stop a second game from undoing this one's progress.
      std::fprintf(stderr,
                   "corridors: cannot lock the data directory %s (%s), so another corridors process could "
                   "overwrite its progress; not starting\n",
                   clipArgument(dataDir).c_str(), why.c_str());
      return kExitDataDirInUse;
    }
  }
  if (o.backupCommand || o.restoreCommand) return runBackupCommand(o, dataDir);
  installBackupDialog();  // the page has its own boxes
  installCodeEntryPanel();
  RunSetup setup;
  setup.readConfigFiles = [dataDir, file = o.configFile](eng::Config& cfg) {
    if (!dataDir.empty()) cfg.loadFile((std::filesystem::path(dataDir) / "config.toml").string(), false);
    if (!file.empty()) cfg.loadFile(file, true);
  };
  setup.sets = o.sets;
  setup.seed = o.seed;
  setup.daily = o.daily;
  setup.maze = o.maze;
  if (o.scene == "Scene") {
    setup.mode = o.mode;
    setup.level = o.level;
  }
  std::unique_ptr<eng::Platform> platform;
  eng::sdl::WindowPlatform* window = nullptr;
  if (o.headless) {
    setup.texturePixels = false;  // nothing this run paints is ever seen
    platform = std::make_unique<eng::headless::HeadlessPlatform>(dataDir);
  } else {
    eng::sdl::WindowOptions opts;
    opts.width = opts.height = 0;  // from the config
    opts.readableFrames = false;
    for (const ScriptCommand& c : commands) opts.readableFrames = opts.readableFrames || c.name == "screenshot";
    auto w = std::make_unique<eng::sdl::WindowPlatform>(opts, dataDir, scripted);
    window = w.get();
    platform = std::move(w);
  }

  GameRun run(*platform);
  std::string error;
  switch (run.start(setup, error)) {
    case GameRun::Start::Running:
      // The store may have made settings.db, or replaced it, since the lock was taken.
      if (!dataDirLock.lockCurrentFile())
        eng::logError("settings: another corridors process holds the settings.db of " + dataDir);
      break;
    case GameRun::Start::NoWindow: std::fprintf(stderr, "corridors: %s\n", error.c_str()); return 1;
    case GameRun::Start::NoScene: run.end(); return 1;
  }

  int exitCode = 0;
  if (scripted) {
    PlatformDriver driver(run, *platform);
    ScriptRunner runner(driver, printLine);
    exitCode = runner.run(commands);
  } else {
    playInWindow(run, *window);
  }
  if (eng::config().getBool("debug.memory_stats")) logHeapInUse();
  run.end();
  eng::setLogSink(nullptr);
  return exitCode;
}

}  // namespace corridors
