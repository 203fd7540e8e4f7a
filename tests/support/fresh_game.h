#pragma once
// The one way a test, a benchmark, a bot or a fuzz target starts a game: the whole
// context torn down (objects, the game's state, the store, config, audio, HTTP) and made
// anew, as a fresh process would find it, with the game's config declared and progress
// in memory.
#include <initializer_list>
#include <memory>
#include <utility>

#include "assets/bundled_font.h"
#include "engine/config.h"
#include "engine/engine.h"
#include "engine/settings_store.h"
#include "engine/ui/font.h"
#include "game/config_schema.h"
#include "game/score_control.h"

namespace corridors {

struct FreshGame {
  std::initializer_list<const char*> config = {};  // `key=value` lines over the defaults
  bool bundledFont = false;                        // text measured with the real typeface
};

inline void freshGame(const FreshGame& game = {}) {
  eng::Engine::reset();
  declareGameConfig(eng::config());
  for (const char* line : game.config) eng::config().set(line);
  if (game.bundledFont) eng::setDefaultFont(bundledFont());
}

// The selection and the progress objects as a run starts them, the rest of the context
// (a window, its renderer) kept: read again from the store on their next use.
inline void freshScore() { eng::Engine::get().slot<ScoreState>() = ScoreState{}; }

// A new run on the same device: a fresh context that keeps the settings store.
inline void freshGameOnSameStore(const FreshGame& game = {}) {
  std::unique_ptr<eng::SettingsStore> store = eng::Engine::get().takeSettings();
  freshGame(game);
  eng::setSettings(std::move(store));
}

}  // namespace corridors
