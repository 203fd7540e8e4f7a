#pragma once
// Loads the real menu scene headless and presses its buttons the way a finger does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/ads_setup.h"
#include "ads/button_ads.h"
#include "ads/my_ads.h"
#include "ads/sdk/ad_network.h"
#include "ads/sdk/simulated_ads_sdk.h"
#include "engine/audio.h"
#include "engine/config.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/settings_store.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/config_schema.h"
#include "game/player_settings.h"
#include "game/score_control.h"
#include "scenes/menu_scene.h"
#include "scenes/scene_state.h"
#include "support/fresh_game_test.h"
#include "ui/main_menu.h"
#include "ui/sound_engine.h"

namespace corridors {

// The silent backend, noting each clip that reaches it.
class ClipRecorder : public eng::NullAudioBackend {
 public:
  explicit ClipRecorder(std::shared_ptr<std::vector<std::string>> played) : played_(std::move(played)) {}
  int play(const std::shared_ptr<eng::AudioClip>& clip, float volume, bool loop) override {
    if (clip) played_->push_back(clip->name);
    return NullAudioBackend::play(clip, volume, loop);
  }

 private:
  std::shared_ptr<std::vector<std::string>> played_;
};

// Consented, and every advert request at once.
class FillingNetwork : public adsdk::AdNetwork {
 public:
  void requestConsentInfo(const adsdk::ConsentInfoRequest&,
                          std::function<void(const adsdk::ConsentInfoReply&)> done) override {
    done({});
  }
  void loadConsentForm(std::function<void(const std::optional<adsdk::FormError>&)> done) override {
    done(std::nullopt);
  }
  void loadAd(const adsdk::AdLoadRequest&, std::function<void(const adsdk::AdLoadReply&)> done) override { done({}); }
  void update(double) override {}
};

class MenuFixture : public FreshGameTest {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    FreshGameTest::SetUp();
    played->clear();
    eng::setAudio(std::make_unique<ClipRecorder>(played));
    eng::config().set("ads.enabled=false");  // no consent form over the menu; tests that need adverts add them
    eng::Engine& e = eng::Engine::get();
    e.registerScene("Menu", buildMenuScene);
    // The play scene as far as these tests need it: its own sound player.
    e.registerScene("Scene", [] { makeSoundEngine(); });
  }

  // A new run on the same device: a fresh context with this fixture's set-up, keeping
  // the settings store.
  void newRunOnSameStore() {
    std::unique_ptr<eng::SettingsStore> kept = eng::Engine::get().takeSettings();
    MenuFixture::SetUp();
    eng::setSettings(std::move(kept));
  }

  // An advertising SDK whose player has consented and whose network fills at once.
  static void useFillingAdNetwork() {
    auto consent = std::make_unique<eng::MemorySettingsStore>();
    consent->setInt("decision", 1);
    adsdk::setSdk(std::make_shared<adsdk::SimulatedAdsSdk>(std::make_unique<FillingNetwork>(), std::move(consent)));
  }

  void store(const std::string& key, int value) { eng::settings().setInt(key, value); }

  // The menu, started.
  MainMenu* openMenu() {
    EXPECT_TRUE(eng::Engine::get().loadSceneNow("Menu"));
    step();
    return MainMenu::instance;
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) eng::Engine::get().step(kFrame);
  }
  // Finger down and up at the centre of the shown object `name`, one frame each.
  void press(const std::string& name) {
    eng::GameObject* o = eng::world().find(name);
    ASSERT_TRUE(o && o->activeInHierarchy()) << name << " is not shown";
    glm::vec2 p = o->getComponent<eng::RectTransform>()->screenRect().center();
    eng::input().pointerDown(0, p);
    step();
    eng::input().pointerUp(0, p);
    step();
  }
  // One finger along the shown slider `name`, from one share of its width to another.
  void dragSlider(const std::string& name, float from, float to) {
    eng::GameObject* o = eng::world().find(name);
    ASSERT_TRUE(o && o->activeInHierarchy()) << name;
    const eng::Rect r = o->getComponent<eng::RectTransform>()->screenRect();
    auto at = [&](float v) { return glm::vec2(r.min.x + r.size.x * v, r.center().y); };
    eng::input().pointerDown(0, at(from));
    step();
    eng::input().pointerMove(0, at(to));
    step();
    eng::input().pointerUp(0, at(to));
    step();
  }
  void escape() {
    eng::input().keyDown(eng::Key::Escape);
    step();
  }
  // Clicks heard so far.
  int clicks() const {
    int n = 0;
    for (auto& c : *played) n += c == "click";
    return n;
  }
  std::shared_ptr<std::vector<std::string>> played = std::make_shared<std::vector<std::string>>();
  nlohmann::json panels() const { return menuPanelsState(); }
  nlohmann::json levels() const { return menuLevelsState(); }
  // "unlocked:star" per level, "L" when locked: one string to compare a whole grid.
  std::string grid() const {
    std::string out;
    for (auto& l : menuLevelsState()) {
      if (!out.empty()) out += ' ';
      out += l["interactable"].get<bool>() ? std::to_string(l["star"].get<int>()) : "L";
    }
    return out;
  }
};

}  // namespace corridors
