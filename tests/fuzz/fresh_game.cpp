/*
 * Builds and tears down the game around one fuzz input, replacing the store and services before
 * the scenes are registered.
 */
#include "fresh_game.h"

#include "../support/fresh_game.h"
#include "engine/config.h"
#include "engine/engine.h"
#include "engine/services.h"
#include "engine/settings_store.h"
#include "scenes/scene_registry.h"

using namespace corridors;

namespace fuzz {

void freshGame(std::unique_ptr<eng::SettingsStore> store, bool ads) {
  ::freshGame({{}, true});
  // The caller's store is moved in, and a null one keeps the store that the set-up made.
  if (store) eng::setSettings(std::move(store));
  if (!ads) eng::config().set("ads.enabled=false");
  eng::Engine::get().setServices(std::make_unique<eng::RecordingServices>());
  registerGameScenes();
}

void endGame() { eng::Engine::destroy(); }

void step(int n) {
  for (int i = 0; i < n; ++i) eng::Engine::get().step(1.0f / 60.0f);
}

}  // namespace fuzz
