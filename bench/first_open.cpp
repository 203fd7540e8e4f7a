// The first level opened in a run, in a 720 x 1280 window (bench/run prints it):
//   bench_first_open LEVEL   prints "first_open LEVEL MATERIAL LONGEST_MS FRAMES"
// The game starts as it does for a player (its start-up work on its threads), the menu
// shows for a second and a half, Easy is pressed, then the level's button (the store holds
// three levels done, so levels 1 to 4 are open); LONGEST_MS is the longest frame from that
// press to the end of the walk-in. One level per process: only the first opening of a run
// pays for what is made once.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "app/drivers.h"
#include "assets/bundled_font.h"
#include "assets/maze_assets.h"
#include "assets/maze_textures.h"
#include "assets/play_sprites.h"
#include "assets/sound_clips.h"
#include "bench_game.h"
#include "engine/config.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/settings_store.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "game/config_schema.h"
#include "player/player.h"
#include "scenes/scene_registry.h"

using namespace corridors;

namespace {

using Clock = std::chrono::steady_clock;

double frameMs(corridors::WindowDriver& w) {
  const auto t0 = Clock::now();
  w.frame();
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

bool pointerAt(const std::string& name, glm::vec2& out) {
  eng::GameObject* o = eng::world().find(name);
  auto* rt = o ? o->getComponent<eng::RectTransform>() : nullptr;
  if (!rt) return false;
  out = rt->screenRect().center();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int level = argc > 1 ? std::atoi(argv[1]) : 1;
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display || level < 1 || level > 20) {
    std::fprintf(stderr, "usage: bench_first_open LEVEL (1-20), with a DISPLAY\n");
    return 2;
  }
  setUpBenchGame({"ads.consent_region=other"});
  eng::settings().setInt("LEVEL_EASY", 3);  // levels 1 to 4 open, so each is opened by its button
  prepareSoundClipsInBackground();
  prepareMazeTexturesInBackground();
  preparePlaySpritesInBackground();
  registerGameScenes();
  corridors::WindowDriver window;
  if (!openBenchWindow(window, "bench_first_open")) return 1;
  eng::Engine::get().loadSceneNow("Menu");
  // The player looks at the menu for a moment, at the display's pace.
  const auto menuUntil = Clock::now() + std::chrono::milliseconds(1500);
  while (Clock::now() < menuUntil) {
    window.frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  auto press = [&](const std::string& name, double& longest) {
    glm::vec2 p;
    if (!pointerAt(name, p)) return false;
    eng::input().pointerDown(0, p);
    longest = std::max(longest, frameMs(window));
    eng::input().pointerUp(0, p);
    longest = std::max(longest, frameMs(window));
    return true;
  };
  double ignored = 0;
  if (!press("ButtonEasy", ignored)) {
    std::fprintf(stderr, "bench_first_open: no ButtonEasy in the menu\n");
    return 1;
  }
  for (int i = 0; i < 3; ++i) window.frame();
  // The level's button, pressed as a player does: its handler asks for the play scene,
  // which is built at the end of that frame; then the play scene's own frames.
  double longest = 0;
  {
    glm::vec2 p;
    const std::string button = "Level " + std::to_string(level);
    if (!pointerAt(button, p)) {
      std::fprintf(stderr, "bench_first_open: no %s button in the menu\n", button.c_str());
      return 1;
    }
    eng::input().pointerDown(0, p);
    longest = frameMs(window);
    eng::input().pointerUp(0, p);
    const double press = frameMs(window);
    const double first = frameMs(window);
    if (std::getenv("FO_SPLIT"))
      std::fprintf(stderr, "down %.1f ms, up (builds the scene) %.1f ms, first %.1f ms\n", longest, press, first);
    longest = std::max({longest, press, first});
  }
  // Until the walk-in has begun, then until it is over.
  int frames = 1;
  bool begun = false;
  for (; frames < 1200; ++frames) {
    Player* p = Player::instance;
    begun = begun || (p && p->inStartSequence());
    if (begun && p && p->isCanmove && !p->inStartSequence()) break;
    const double ms = frameMs(window);
    if (std::getenv("FO_SPLIT") && ms > 16.7) std::fprintf(stderr, "frame %d: %.1f ms\n", frames, ms);
    longest = std::max(longest, ms);
  }
  if (frames >= 1200) std::fprintf(stderr, "bench_first_open: the walk-in did not end\n");
  if (frames < 1200) std::printf("first_open %d %d %.2f %d\n", level, levelMaterialIndex(level), longest, frames);
  eng::Engine::destroy();
  return frames < 1200 ? 0 : 1;
}
