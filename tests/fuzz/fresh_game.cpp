#include "fresh_game.h"

#include "ads/ads_setup.h"
#include "ads/button_ads.h"
#include "ads/my_ads.h"
#include "assets/bundled_font.h"
#include "controls/t_joy_stick.h"
#include "engine/audio.h"
#include "engine/config.h"
#include "engine/engine.h"
#include "engine/http.h"
#include "engine/services.h"
#include "engine/ui/font.h"
#include "game/config_schema.h"
#include "game/score_control.h"
#include "scenes/game_statics.h"
#include "scenes/scene_registry.h"
#include "ui/sound_engine.h"

namespace fuzz {

void freshGame(std::unique_ptr<eng::SettingsStore> store, bool ads) {
  eng::Engine::reset();
  installBundledFont();
  eng::setSettings(store ? std::move(store) : std::make_unique<eng::MemorySettingsStore>());
  eng::setAudio(nullptr);
  eng::config() = eng::Config();
  declareGameConfig(eng::config());
  if (!ads) eng::config().set("ads.enabled=false");
  resetGameStaticsForTests();
  eng::Engine::get().setServices(std::make_unique<eng::RecordingServices>());
  registerGameScenes();
}

void endGame() {
  eng::Engine::reset();
  resetGameStaticsForTests();
  eng::setHttp(nullptr);
  eng::setSettings(nullptr);
}

void step(int n) {
  for (int i = 0; i < n; ++i) eng::Engine::get().step(1.0f / 60.0f);
}

}  // namespace fuzz
