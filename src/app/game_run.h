#pragma once
// The game's start-up, frame and end, the same for the desktop window, headless runs
// and the page; each platform (engine/platform.h) only provides what it stands on.
//
// Start-up, in this order:
//   1. a fresh engine; the config: built-in defaults < config.toml in the data directory <
//      the config file < each `key=value` set, in order; then the seed
//   2. the bundled font; where threads exist, the sound clips, the maze textures and the
//      play scene's sprites start being made in the background
//   3. the settings store and the HTTP client, from the platform
//   4. the platform opens (window and GL context); its services, renderer and audio
//   5. the scenes registered; the first scene: the daily maze, the play scene on a
//      selection, or "Menu"
// End: the context is torn down in its fixed order (engine/engine.h: objects, the game's
// slots with the advert SDK's table, HTTP, audio, font, store, config), then the
// platform closes.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/config.h"
#include "engine/platform.h"
#include "game/calendar_date.h"

namespace corridors {

// What a run starts with: the command line's choices (the page takes them from its address).
struct RunSetup {
  // Reads the config files over the defaults (the desktop: config.toml in the data
  // directory, then --config); none when empty, as in the page, which then links no TOML
  // parser.
  std::function<void(eng::Config&)> readConfigFiles;
  std::vector<std::string> sets;  // key=value, applied last, in order
  std::optional<std::uint64_t> seed;
  std::optional<CalendarDate> daily;  // open this day's maze
  std::optional<int> mode, level;     // else open the play scene on this selection
  std::string maze;                   // else open the maze of this maze code
  // False where no frame is ever seen (a headless run): textures keep their sizes, which
  // layout and `state` read, but not their pixels, some megabytes of them. The config's
  // debug.headless_pixels keeps them anyway (to measure the heap as a window has it).
  bool texturePixels = true;
  // False: the scenes are registered and none is opened yet (the caller opens one).
  bool firstScene = true;
};

class GameRun {
 public:
  enum class Start { Running, NoWindow, NoScene };

  explicit GameRun(eng::Platform& platform) : platform_(platform) {}
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  // The whole start-up. NoWindow: the platform could not open (`error` says why);
  // NoScene: the first scene could not be built (logged).
  Start start(const RunSetup& setup, std::string& error);
  // Step 4 alone, for benchmarks that set up the rest of the game themselves.
  bool openPlatform(std::string& error);

  // One frame of `dt` seconds: the platform's events, the engine's step, the picture
  // presented when one was drawn. False once the window was closed.
  bool frame(float dt);
  void end();

  // Measured frame time as the game takes it: a debugger pause or a return from the
  // background must not make the game jump.
  static float clampFrameSeconds(double seconds);

 private:
  void startServices(const RunSetup& setup);
  bool openFirstScene(const RunSetup& setup);

  eng::Platform& platform_;
  bool opened_ = false;
  // Without threads: maze textures, then play sprites, still to paint, one a frame.
  bool texturesLeft_ = false, spritesLeft_ = false;
};

}  // namespace corridors
