// The scene's sound player: flags applied at start, effects vs. walking loop, scene reloads.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assets/sound_clips.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "support/fresh_game_test.h"
#include "ui/sound_engine.h"

using namespace corridors;

namespace {

// Keeps time like the silent backend and records what reaches the backend.
class RecordingBackend : public eng::NullAudioBackend {
 public:
  // The list is shared because the backend itself is handed over to the engine, while the test
  // still has to read and clear what was recorded.
  explicit RecordingBackend(std::shared_ptr<std::vector<std::string>> calls) : calls_(std::move(calls)) {}
  // The loop suffix keeps the two ways of playing a clip apart: "play move" is a one-shot, "play
  // move loop" the walking sound. The call is then passed on, so that voices still run out in
  // time.
  int play(const std::shared_ptr<eng::AudioClip>& clip, float volume, bool loop) override {
    calls_->push_back("play " + clip->name + (loop ? " loop" : ""));
    return NullAudioBackend::play(clip, volume, loop);
  }
  void stop(int voice) override {
    // The voice number is not recorded, so a test can tell that something was stopped and in which
    // order, but not which voice.
    calls_->push_back("stop");
    NullAudioBackend::stop(voice);
  }

 private:
  std::shared_ptr<std::vector<std::string>> calls_;
};

constexpr float kFrame = 1.0f / 60.0f;

// Gives each test a fresh game whose audio calls land in a list of strings. Tests step the engine
// by hand, so a player's start runs only when they ask for it.
class SoundEngineTest : public FreshGameTest {
 protected:
  void SetUp() override {
    FreshGameTest::SetUp();
    // One test calls SetUp again within its loop, and calls left from the pass before would spoil
    // its counts.
    calls->clear();
    eng::setAudio(std::make_unique<RecordingBackend>(calls));
  }
  // A sound player that has run its start.
  SoundEngine* started() {
    SoundEngine* se = makeSoundEngine();
    // The first step runs the player's start, which applies the flags and makes it the instance;
    // before that the static calls do nothing.
    eng::Engine::get().step(kFrame);
    return se;
  }
  int count(const std::string& call) const {
    int n = 0;
    // Compares whole strings, so counting "play move" does not take in "play move loop".
    for (auto& c : *calls) n += c == call;
    return n;
  }
  std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
};

TEST_F(SoundEngineTest, StartAppliesBothFlagsToTheirSources) {
  struct Flags {
    bool music, sfx;
  };
  for (Flags f : {Flags{true, true}, Flags{false, true}, Flags{true, false}, Flags{false, false}}) {
    SCOPED_TRACE(testing::Message() << "music " << f.music << " sfx " << f.sfx);
    SetUp();  // a fresh run for each pair
    // The flags must be set before started(), because the player reads them in its start.
    SoundEngine::isSoundMusic = f.music;
    SoundEngine::isSoundSFX = f.sfx;
    SoundEngine* se = started();
    ASSERT_EQ(SoundEngine::instance, se);
    EXPECT_EQ(se->music->enabled, f.music);
    EXPECT_EQ(se->music->isPlaying(), f.music);
    EXPECT_EQ(count("play music loop"), f.music ? 1 : 0);
    EXPECT_EQ(se->audioSource->enabled, f.sfx);
    // Expected on for all four pairs: the effects flag does not govern the walking sound's source.
    EXPECT_TRUE(se->audioSourceFXLoop->enabled);
  }
}

TEST_F(SoundEngineTest, EffectsOffSilencesOneShotsButNotTheWalkingLoop) {
  SoundEngine::isSoundSFX = false;
  SoundEngine* se = started();
  SoundEngine::play(se->click);
  SoundEngine::play(se->win);
  EXPECT_EQ(count("play click"), 0);
  EXPECT_EQ(count("play win"), 0);
  EXPECT_FALSE(se->audioSource->isPlaying());

  SoundEngine::playLoop(se->move);
  EXPECT_EQ(count("play move loop"), 1);
  EXPECT_TRUE(se->audioSourceFXLoop->isPlaying());

  // Switched back on, a one-shot asked for while off is not replayed.
  se->audioSource->setEnabled(true);
  // Gives a held-back click a frame in which to show itself before the count.
  eng::Engine::get().step(kFrame);
  EXPECT_EQ(count("play click"), 0);
  SoundEngine::play(se->click);
  EXPECT_EQ(count("play click"), 1);
}

TEST_F(SoundEngineTest, OneShotsOverlap) {
  SoundEngine* se = started();
  SoundEngine::play(se->win);
  SoundEngine::play(se->click);
  EXPECT_EQ(count("stop"), 0);                                  // the click does not cut the jingle
  for (int i = 0; i < 6; ++i) eng::Engine::get().step(kFrame);  // 0.1 s: the click is over
  EXPECT_TRUE(se->audioSource->isPlaying());
}

TEST_F(SoundEngineTest, PlayLoopRestartsAndStopEndsIt) {
  SoundEngine* se = started();
  SoundEngine::stop();  // nothing playing: harmless
  EXPECT_FALSE(se->audioSourceFXLoop->isPlaying());

  SoundEngine::playLoop(se->move);
  eng::Engine::get().step(kFrame);
  // Drops the calls of the first start, so that the comparison below sees the restart alone.
  calls->clear();
  SoundEngine::playLoop(se->move);
  // The order matters: the old voice is stopped before the new one begins, otherwise two walking
  // sounds would overlap.
  EXPECT_EQ(*calls, (std::vector<std::string>{"stop", "play move loop"}));
  EXPECT_EQ(se->audioSourceFXLoop->clip, se->move);

  SoundEngine::stop();
  EXPECT_FALSE(se->audioSourceFXLoop->isPlaying());
  EXPECT_TRUE(se->music->isPlaying());  // the music is not the loop source
}

TEST_F(SoundEngineTest, StaticCallsWithoutAPlayerDoNothing) {
  // The clip comes straight from the clip set, as there is no player to take it from.
  auto click = soundClips().click;
  SoundEngine::play(click);
  SoundEngine::playLoop(click);
  SoundEngine::stop();
  EXPECT_TRUE(calls->empty());

  // A player that has not started yet is not the instance either.
  makeSoundEngine();
  SoundEngine::play(click);
  EXPECT_EQ(SoundEngine::instance, nullptr);
}

TEST_F(SoundEngineTest, FlagsOutliveSceneLoads) {
  auto& engine = eng::Engine::get();
  engine.registerScene("Menu", [] { makeSoundEngine(); });
  engine.registerScene("Scene", [] { makeSoundEngine(); });
  ASSERT_TRUE(engine.loadSceneNow("Menu"));
  // Loading only builds the player; this step runs its start and sets the instance.
  engine.step(kFrame);
  SoundEngine* menu = SoundEngine::instance;
  ASSERT_NE(menu, nullptr);

  // The music toggle: flag off, source off.
  SoundEngine::isSoundMusic = false;
  // The flag speaks to the next player's start, while this scene's source has to be switched by
  // itself.
  menu->music->setEnabled(false);

  eng::loadScene("Scene");
  engine.step(kFrame);  // the load happens at the end of this frame
  EXPECT_EQ(SoundEngine::instance, nullptr) << "the old scene's player is gone";
  // The new scene's player exists but has not started, so clearing here leaves just the calls of
  // its own start to be counted.
  calls->clear();
  engine.step(kFrame);
  SoundEngine* play = SoundEngine::instance;
  ASSERT_NE(play, nullptr);
  EXPECT_FALSE(SoundEngine::isSoundMusic);
  EXPECT_FALSE(play->music->enabled);
  EXPECT_FALSE(play->music->isPlaying());
  EXPECT_EQ(count("play music loop"), 0);

  // Back on: music in this scene at once and in the next.
  SoundEngine::isSoundMusic = true;
  play->music->setEnabled(true);
  EXPECT_TRUE(play->music->isPlaying());
  ASSERT_TRUE(engine.loadSceneNow("Menu"));
  engine.step(kFrame);
  EXPECT_TRUE(SoundEngine::instance->music->isPlaying());
  EXPECT_TRUE(SoundEngine::isSoundSFX);
}

TEST_F(SoundEngineTest, ACloneDrivesItsOwnSources) {
  SoundEngine* original = makeSoundEngine();
  SoundEngine* clone = eng::instantiate(original);
  ASSERT_NE(clone, nullptr);
  // If the copied pointers still led to the original's sources, the clone would play through
  // another object. Each source must therefore hang under the clone, while the clips below are
  // shared.
  EXPECT_EQ(clone->music->gameObject()->parent(), clone->gameObject());
  EXPECT_EQ(clone->audioSource->gameObject()->parent(), clone->gameObject());
  EXPECT_EQ(clone->audioSourceFXLoop->gameObject()->parent(), clone->gameObject());
  EXPECT_EQ(clone->click, original->click);
}

// The cues as the components handed the player's SoundCues play them.
TEST_F(SoundEngineTest, EachCuePlaysItsClipOnceThePlayerHasStarted) {
  SoundEngine* se = makeSoundEngine();
  // From here on the cues go through the interface, as the components use them, and not through
  // the static calls.
  SoundCues* cues = se;
  cues->playCue(SoundCue::Click);
  cues->playLoopCue(SoundCue::Move);
  EXPECT_FALSE(cues->effectsOn()) << "not started yet";
  EXPECT_TRUE(calls->empty()) << "silent before its start, as the static operations";

  eng::Engine::get().step(kFrame);
  calls->clear();
  EXPECT_TRUE(cues->effectsOn());
  const std::pair<SoundCue, const char*> oneShots[] = {{SoundCue::Click, "play click"},
                                                       {SoundCue::Move, "play move"},
                                                       {SoundCue::Win, "play win"},
                                                       {SoundCue::Thud, "play thud"},
                                                       {SoundCue::Padlock, "play padlock"}};
  for (const auto& [cue, call] : oneShots) {
    SCOPED_TRACE(call);
    cues->playCue(cue);
    // Each cue has a string of its own, so a count of 1 also shows that no earlier cue played this
    // clip by mistake.
    EXPECT_EQ(count(call), 1);
  }
  cues->playLoopCue(SoundCue::Move);
  EXPECT_EQ(count("play move loop"), 1);
  EXPECT_EQ(se->audioSourceFXLoop->clip, se->move);
  cues->stopLoop();
  EXPECT_FALSE(se->audioSourceFXLoop->isPlaying());
}

TEST_F(SoundEngineTest, TheCuesFollowTheEffectsSwitch) {
  SoundEngine* se = started();
  SoundCues* cues = se;
  // Only the source is switched and the static flag is not assigned, so effectsOn() has to follow
  // the source itself.
  se->audioSource->setEnabled(false);
  EXPECT_FALSE(cues->effectsOn());
  cues->playCue(SoundCue::Click);
  EXPECT_EQ(count("play click"), 0);
  cues->playLoopCue(SoundCue::Move);
  EXPECT_EQ(count("play move loop"), 1) << "no switch touches the walking sound";
  se->audioSource->setEnabled(true);
  EXPECT_TRUE(cues->effectsOn());
}

TEST_F(SoundEngineTest, AHandedReferenceGoesWithThePlayer) {
  SoundEngine* se = started();
  eng::Ref<SoundCues> handed(se);
  ASSERT_EQ(handed.get(), se);
  eng::destroy(se->gameObject());
  // The destroyed object is gone after this step, and the reference must then read null instead of
  // pointing at a dead player.
  eng::Engine::get().step(kFrame);
  EXPECT_EQ(handed.get(), nullptr);
  playCue(handed.get(), SoundCue::Click);  // a null reference plays nothing
  EXPECT_EQ(count("play click"), 0);
}

}  // namespace
