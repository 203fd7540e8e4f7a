#pragma once
// Loads the real play scene headless, with progress in memory, and steps it 1/60 s at a
// time. Shared by the player, camera and play-controller tests.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/interstitial_ads.h"
#include "ads/rewarded_ads.h"
#include "camera/camera_manager.h"
#include "controls/swipe_controls.h"
#include "controls/t_joy_stick.h"
#include "engine/audio.h"
#include "engine/config.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/settings_store.h"
#include "engine/state_report.h"
#include "engine/ui/rect_transform.h"
#include "flow/game_manager.h"
#include "game/config_schema.h"
#include "game/player_settings.h"
#include "game/score_control.h"
#include "maze/levels/level.h"
#include "maze/maze.h"
#include "maze/maze_cell.h"
#include "player/animator.h"
#include "player/player.h"
#include "scenes/play_scene.h"
#include "scenes/scene_registry.h"
#include "scenes/scene_state.h"
#include "support/fresh_game_test.h"
#include "ui/sound_engine.h"

namespace corridors {

// Every clip the silent backend is asked to play, by name.
class ClipLog : public eng::NullAudioBackend {
 public:
  explicit ClipLog(std::shared_ptr<std::vector<std::string>> out) : out_(std::move(out)) {}
  int play(const std::shared_ptr<eng::AudioClip>& clip, float volume, bool loop) override {
    if (clip) out_->push_back(clip->name);
    return NullAudioBackend::play(clip, volume, loop);
  }

 private:
  std::shared_ptr<std::vector<std::string>> out_;
};

class PlayFixture : public FreshGameTest {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    FreshGameTest::SetUp();
    clips->clear();
    eng::setAudio(std::make_unique<ClipLog>(clips));
  }

  // Opens the play scene on a selection, as the command line does.
  void open(int mode, int level) { ASSERT_TRUE(openPlaySceneDirect(mode, level)); }
  // Opens it and runs until the walk-in has ended and the play panel is up.
  void openPlayable(int mode, int level) {
    open(mode, level);
    untilPlayable();
  }
  void untilPlayable() {
    for (int i = 0; i < 600 && !(Player::instance && Player::instance->isCanmove && panel("ui")); ++i) step();
    ASSERT_TRUE(Player::instance && Player::instance->isCanmove && panel("ui")) << "never became playable";
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) eng::Engine::get().step(kFrame);
  }
  // Frames for `seconds` of frame time.
  void run(float seconds) { step(static_cast<int>(seconds * 60.0f + 0.5f)); }
  // Steps until `done` holds (at most `limit` frames); false if it never did.
  bool until(const std::function<bool()>& done, int limit = 1200) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      step();
    }
    return done();
  }
  // The player stands still with nothing buffered.
  bool idle() const {
    Player* p = Player::instance;
    return p && p->isCanmove && !p->anim->GetBool("IsRun");
  }
  void key(eng::Key k) {
    eng::input().keyDown(k);
    step();
  }
  // One key, then until the slide (and anything it buffered) has ended.
  void slide(eng::Key k) {
    key(k);
    ASSERT_TRUE(until([this] { return idle(); })) << "the slide never ended";
  }
  IntVector2 cell() const { return Player::instance->currentCell->coordinates; }

  // Finger down and up at the centre of the shown object `name`.
  void press(const std::string& name) {
    eng::GameObject* o = eng::world().find(name);
    ASSERT_TRUE(o && o->activeInHierarchy()) << name << " is not shown";
    const glm::vec2 p = o->getComponent<eng::RectTransform>()->screenRect().center();
    eng::input().pointerDown(0, p);
    step();
    eng::input().pointerUp(0, p);
    step();
  }
  // A one-finger stroke over `frames` frames, lifted in the last.
  void swipe(glm::vec2 from, glm::vec2 to, int frames = 6) {
    eng::input().pointerDown(3, from);
    step();
    for (int i = 1; i <= frames; ++i) {
      eng::input().pointerMove(3, from + (to - from) * (static_cast<float>(i) / frames));
      step();
    }
    eng::input().pointerUp(3, to);
    step();
  }

  bool panel(const char* name) const {
    nlohmann::json p = playPanelsState();
    return p.is_object() && p.value(name, false);
  }
  nlohmann::json counts() const { return liveCountsState(); }
  int stored(const std::string& key, int fallback = -999) const { return eng::settings().getInt(key, fallback); }
  int played(const std::string& clip) const {
    int n = 0;
    for (auto& c : *clips) n += c == clip;
    return n;
  }

  std::shared_ptr<std::vector<std::string>> clips = std::make_shared<std::vector<std::string>>();
  eng::LogCapture log;
};

}  // namespace corridors
