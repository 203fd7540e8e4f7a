#pragma once
// The one way a test, a benchmark, a bot or a fuzz target starts a game: the product's
// start-up (app/game_run.h) on the template platform, so the whole context is torn down
// and made anew as a fresh process would find it: the config's layers with each `--set`
// line over them, the bundled font, the platform's settings store (progress in memory),
// its services, the scenes registered. No scene is opened: the test opens the one it
// drives.
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/game_run.h"
#include "engine/engine.h"
#include "engine/settings_store.h"
#include "game/score_control.h"
#include "platform/template/template_platform.h"

namespace corridors {

struct FreshGame {
  std::initializer_list<const char*> config = {};  // `--set key=value` lines over the defaults
  // Text is always measured with the real typeface now, as the program does; kept so
  // callers that asked for it read the same.
  bool bundledFont = true;
};

// The template platform, with the device's store and services handed in where a test
// brings its own. No window and no sound are what a test asks for, not a missing feature
// to report: they open without a log line, so a test's log holds what it tests.
class FreshGamePlatform : public eng::templ::TemplatePlatform {
 public:
  bool open(std::string&) override { return true; }
  std::unique_ptr<eng::AudioBackend> openAudio() override { return nullptr; }
  std::unique_ptr<eng::SettingsStore> store;
  std::unique_ptr<eng::Services> services;
  std::unique_ptr<eng::SettingsStore> openSettings() override {
    return store ? std::move(store) : TemplatePlatform::openSettings();
  }
  std::unique_ptr<eng::Services> makeServices() override {
    return services ? std::move(services) : TemplatePlatform::makeServices();
  }
};

inline void freshGame(const FreshGame& game, std::unique_ptr<eng::SettingsStore> store,
                      std::unique_ptr<eng::Services> services = nullptr) {
  FreshGamePlatform platform;
  platform.store = std::move(store);
  platform.services = std::move(services);
  RunSetup setup;
  for (const char* line : game.config) setup.sets.emplace_back(line);
  setup.firstScene = false;
  GameRun run(platform);
  std::string error;
  run.start(setup, error);  // the template platform always opens; no scene to fail
}

inline void freshGame(const FreshGame& game = {}) { freshGame(game, nullptr); }

// The selection and the progress objects as a run starts them, the rest of the context
// (a window, its renderer) kept: read again from the store on their next use.
inline void freshScore() { eng::Engine::get().slot<ScoreState>() = ScoreState{}; }

// A new run on the same device: a fresh context that keeps the settings store.
inline void freshGameOnSameStore(const FreshGame& game = {}) { freshGame(game, eng::Engine::get().takeSettings()); }

}  // namespace corridors
