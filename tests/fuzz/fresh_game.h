#pragma once
// A fresh headless game context for one fuzz input: engine, config, settings in
// memory, every static of the game's controllers back to the start of a run.
#include <memory>

#include "engine/settings_store.h"

namespace fuzz {

// Resets everything; `store` becomes the settings store (a fresh memory store if null).
// Adverts are off unless `ads` (they only slow the inputs down).
void freshGame(std::unique_ptr<eng::SettingsStore> store = nullptr, bool ads = false);
// Tears the context down again so nothing leaks into the next input.
void endGame();
// One 1/60 s frame, `n` times.
void step(int n = 1);

}  // namespace fuzz
