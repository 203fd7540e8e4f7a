#pragma once
// The game as the window benchmarks run it: engine, bundled font, an in-memory store and
// the game's config with the given overrides; and a 720 x 1280 window that does not wait
// for the display, so a driver that honours the swap interval cannot clamp a figure.

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>

#include "../tests/support/fresh_game.h"
#include "app/drivers.h"
#include "assets/bundled_font.h"
#include "engine/config.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/settings_store.h"
#include "engine/ui/font.h"
#include "game/config_schema.h"

namespace corridors {

inline void setUpBenchGame(std::initializer_list<const char*> overrides) {
  eng::setLogSink([](eng::LogLevel, const std::string&) {});
  freshGame({overrides, true});
}

// False (with a line on stderr naming the benchmark) when no window opens.
inline bool openBenchWindow(corridors::WindowDriver& window, const char* bench) {
  std::string error;
  corridors::WindowSetup setup;
  setup.vsync = false;
  if (window.open(720, 1280, "", true, error, setup)) return true;
  std::fprintf(stderr, "%s: %s\n", bench, error.c_str());
  return false;
}

}  // namespace corridors
