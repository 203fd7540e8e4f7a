#include "app/app.h"

#include <malloc.h>

#include <cstdio>
#include <filesystem>

#include "app/command_line.h"
#include "app/drivers.h"
#include "app/script.h"
#include "app/script_file.h"
#include "app/script_runner.h"
#include "assets/bundled_font.h"
#include "assets/maze_textures.h"
#include "assets/play_sprites.h"
#include "assets/sound_clips.h"
#include "ads/ads_setup.h"
#include "engine/config.h"
#include "engine/engine.h"
#include "engine/http.h"
#include "engine/image_decode_job.h"
#include "engine/log.h"
#include "engine/settings_store.h"
#include "game/config_schema.h"
#include "maze/daily/daily_level.h"
#include "maze/levels/level_dump.h"
#include "platform/native/curl_http_client.h"
#include "platform/native/data_dir_lock.h"
#include "platform/native/sqlite_settings_store.h"
#include "platform/sdl/sdl_platform.h"
#include "scenes/scene_registry.h"

namespace corridors {

namespace {

// 2 is a bad argument or script; this is a refusal to start, like a window that cannot open.
constexpr int kExitDataDirInUse = 1;

// The C library's own count of the heap in use (in the window it includes the GL
// driver's allocations).
void logHeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  eng::logInfo("memory: " + std::to_string((m.uordblks + m.hblkhd) / 1024) + " KiB of heap in use");
}

void printLine(const std::string& s) {
  std::fputs(s.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

int runLevels(const Options& o) {
  if (o.levelsDaily) {
    std::fputs(dumpDailyLevel(*o.levelsDaily).c_str(), stdout);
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

// The data directory: made if missing. When it cannot be made the game still runs,
// keeping progress in memory (the store logs why).
std::string prepareDataDir(const Options& o) {
  std::string dir = o.dataDir.empty() ? eng::sdl::SdlPlatform::defaultDataDir() : o.dataDir;
  if (dir.empty()) return dir;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) eng::logError("cannot create the data directory " + dir + ": " + ec.message());
  return dir;
}

void loadConfig(const Options& o, const std::string& dataDir) {
  eng::Config& cfg = eng::config();
  cfg = eng::Config();
  declareGameConfig(cfg);
  if (!dataDir.empty()) cfg.loadFile((std::filesystem::path(dataDir) / "config.toml").string(), false);
  if (!o.configFile.empty()) cfg.loadFile(o.configFile, true);
  for (const std::string& s : o.sets) cfg.set(s);
}

}  // namespace

int runApp(int argc, char** argv) {
  Options o;
  int rc = parseCommandLine(argc, argv, o);
  if (rc >= 0) return rc;
  if (o.levelsCommand) return runLevels(o);

  const bool scripted = !o.script.empty();
  std::vector<ScriptCommand> commands;
  if (scripted) {
    std::string source, why;
    if (!readScriptFile(o.script, source, why)) {
      std::fprintf(stderr, "corridors: cannot read script %s: %s\n%s", o.script.c_str(), why.c_str(),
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

  std::string dataDir = prepareDataDir(o);
  platform::DataDirLock dataDirLock;  // held until the run ends
  if (!dataDir.empty()) {
    std::string why;
    if (dataDirLock.acquire(dataDir, why) == platform::DataDirLock::Status::InUse) {
      std::fprintf(stderr, "corridors: the data directory %s is in use by another corridors process\n",
                   dataDir.c_str());
      return kExitDataDirInUse;
    }
  }
  eng::Engine::reset();
  installBundledFont();
  prepareSoundClipsInBackground();  // made while the window opens and the menu is built
  prepareMazeTexturesInBackground();  // so the first level opened does not wait for them
  preparePlaySpritesInBackground();  // likewise the play scene's panels, icons and star pictures
  loadConfig(o, dataDir);
  if (o.seed) eng::random().setSeed(*o.seed);
  eng::setSettings(platform::openSettingsStore(dataDir));
  eng::setHttp(std::make_unique<platform::CurlHttpClient>());
  eng::setBackgroundImageDecoding(true);  // promotion pictures decode off the frame

  std::unique_ptr<WindowDriver> window;
  HeadlessDriver headless;
  if (o.headless) {
    auto services = std::make_unique<eng::RecordingServices>();
    services->dir = dataDir;
    services->printUrls = true;
    eng::Engine::get().setServices(std::move(services));
  } else {
    window = std::make_unique<WindowDriver>();
    std::string error;
    int w = eng::config().getInt("window.width"), h = eng::config().getInt("window.height");
    WindowSetup setup;
    for (const ScriptCommand& c : commands) setup.readableFrames = setup.readableFrames || c.name == "screenshot";
    if (!window->open(w, h, dataDir, scripted, error, setup)) {
      std::fprintf(stderr, "corridors: %s\n", error.c_str());
      return 1;
    }
  }

  registerGameScenes();
  if (o.daily) {
    if (!openDailySceneDirect(*o.daily)) return 1;
  } else if (o.scene == "Scene") {
    if (!openPlaySceneDirect(*o.mode, *o.level)) return 1;
  } else if (!eng::Engine::get().loadSceneNow("Menu")) {
    return 1;
  }

  int exitCode = 0;
  if (scripted) {
    FrameDriver& driver = window ? static_cast<FrameDriver&>(*window) : headless;
    ScriptRunner runner(driver, printLine);
    exitCode = runner.run(commands);
  } else {
    window->play();
  }
  if (eng::config().getBool("debug.memory_stats")) logHeapInUse();
  eng::Engine::reset();
  resetAdsForTests();  // closes the advert SDK's consent table before the store goes
  eng::setHttp(nullptr);
  eng::setSettings(nullptr);
  window.reset();
  eng::setLogSink(nullptr);
  return exitCode;
}

}  // namespace corridors
