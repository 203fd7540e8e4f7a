#pragma once
// A fresh headless game for one fuzz input: the tests' one fresh-game set-up with the
// bundled font, recorded services and the game's scenes.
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
