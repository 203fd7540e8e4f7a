/*
 * Starts, steps and ends the one headless game a fuzz input runs against, leaving the set-up to
 * the tests' own helper.
 */
#include "fresh_game.h"

#include "../support/fresh_game.h"
#include "engine/engine.h"
#include "engine/settings_store.h"

using namespace corridors;

namespace fuzz {

void freshGame(std::unique_ptr<eng::SettingsStore> store, bool ads) {
  // The leading :: reaches the tests' global function; the plain name would find this one.
  if (ads)
    ::freshGame({}, std::move(store));
  else
    ::freshGame({{"ads.enabled=false"}}, std::move(store));
}

void endGame() { eng::Engine::destroy(); }

void step(int n) {
  for (int i = 0; i < n; ++i) eng::Engine::get().step(1.0f / 60.0f);
}

}  // namespace fuzz
