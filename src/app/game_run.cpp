#include "app/game_run.h"

#include <algorithm>

#include "assets/bundled_font.h"
#include "assets/maze_textures.h"
#include "assets/play_sprites.h"
#include "assets/sound_clips.h"
#include "engine/config.h"
#include "engine/engine.h"
#include "engine/image_decode_job.h"
#include "engine/render/texture.h"
#include "game/config_schema.h"
#include "scenes/scene_registry.h"

namespace corridors {

namespace {

void loadConfigLayers(const RunSetup& s) {
  eng::Config& cfg = eng::config();
  cfg = eng::Config();
  declareGameConfig(cfg);
  if (s.readConfigFiles) s.readConfigFiles(cfg);
  for (const std::string& line : s.sets) cfg.set(line);
}

}  // namespace

GameRun::Start GameRun::start(const RunSetup& setup, std::string& error) {
  startServices(setup);
  if (!openPlatform(error)) return Start::NoWindow;
  registerGameScenes();
  if (!setup.firstScene) return Start::Running;
  return openFirstScene(setup) ? Start::Running : Start::NoScene;
}

void GameRun::startServices(const RunSetup& setup) {
  eng::Engine::reset();
  // The config first: it decides whether what is painted next keeps its pixels.
  loadConfigLayers(setup);
  if (setup.seed) eng::random().setSeed(*setup.seed);
  eng::Texture::setPixelsKept(setup.texturePixels || eng::config().getBool("debug.headless_pixels"));
  installBundledFont();
  if (platform_.threads()) {
    prepareSoundClipsInBackground();    // made while the window opens and the menu is built
    prepareMazeTexturesInBackground();  // so the first level opened does not wait for them
    preparePlaySpritesInBackground();   // likewise the play scene's panels, icons and star pictures
  }
  texturesLeft_ = spritesLeft_ = !platform_.threads();
  eng::setSettings(platform_.openSettings());
  eng::setHttp(platform_.openHttp());
  eng::setBackgroundImageDecoding(platform_.threads());  // promotion pictures decode off the frame
}

bool GameRun::openPlatform(std::string& error) {
  if (!platform_.open(error)) return false;
  opened_ = true;
  eng::Engine& e = eng::Engine::get();
  e.setServices(platform_.makeServices());
  e.setRenderer(platform_.renderer());
  e.requestRedraw();
  eng::setAudio(platform_.openAudio());
  return true;
}

bool GameRun::openFirstScene(const RunSetup& setup) {
  if (setup.daily) return openDailySceneDirect(*setup.daily);
  if (setup.mode && setup.level) return openPlaySceneDirect(*setup.mode, *setup.level);
  if (!setup.maze.empty()) return openMazeCodeScene(setup.maze);
  return eng::Engine::get().loadSceneNow("Menu");
}

bool GameRun::frame(float dt) {
  if (!platform_.pollEvents(eng::input())) return false;
  eng::Engine& e = eng::Engine::get();
  e.setRenderer(platform_.frameRenderer());
  if (platform_.takeRedrawRequest()) e.requestRedraw();
  const bool first = eng::time().frame == 0;
  e.step(dt);
  if (e.drewFrame()) platform_.present();
  const eng::Input& in = eng::input();  // a focused text field asked for the keyboard in this step
  platform_.textInput(in.textInputRequested(), in.textAreaMin(), in.textAreaSize());
  // Without threads the level textures, then the play scene's sprites, are painted one a
  // frame once the first frame shows.
  if (first) return true;
  if (texturesLeft_)
    texturesLeft_ = paintNextMazeTexture();
  else if (spritesLeft_)
    spritesLeft_ = paintNextPlaySprite();
  return true;
}

void GameRun::end() {
  // The context's ordered teardown (engine/engine.h): objects, the game's slots (the
  // advert SDK closes its consent table there, before the store goes), HTTP, audio,
  // font, store, config. The platform closes after, its GL context outliving the
  // objects' textures.
  eng::Engine::destroy();
  if (opened_) platform_.close();
  opened_ = false;
}

float GameRun::clampFrameSeconds(double seconds) { return static_cast<float>(std::clamp(seconds, 0.0, 0.1)); }

}  // namespace corridors
