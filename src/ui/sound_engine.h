#pragma once
// Music and sound effects of a scene. Components play its cues through the SoundCues
// reference the scene set-up hands them; the static operations, which do nothing while no
// sound player has started, serve the rest.
#include <memory>

#include "engine/audio.h"
#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/context_slots.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "game/sound_cues.h"

namespace corridors {

class SoundEngine final : public eng::ComponentT<SoundEngine, SoundCues> {
 public:
  // Run-wide switches (on the context); on at every run start and never stored.
  struct Statics {
    bool isSoundMusic = true;
    bool isSoundSFX = true;
    SoundEngine* instance = nullptr;
  };
  static constexpr eng::SlotField<&Statics::isSoundMusic> isSoundMusic{};
  static constexpr eng::SlotField<&Statics::isSoundSFX> isSoundSFX{};
  static constexpr eng::SlotField<&Statics::instance> instance{};

  eng::Ref<eng::AudioSource> music;  // plays its clip whenever enabled
  std::shared_ptr<eng::AudioClip> music1, music2, music3, music4;
  std::shared_ptr<eng::AudioClip> click;
  std::shared_ptr<eng::AudioClip> move;
  std::shared_ptr<eng::AudioClip> win;
  std::shared_ptr<eng::AudioClip> thud;          // a blocked input
  std::shared_ptr<eng::AudioClip> padlock;       // a locked level tapped
  eng::Ref<eng::AudioSource> audioSource;        // one-shot effects; the effects switch disables it
  eng::Ref<eng::AudioSource> audioSourceFXLoop;  // walking sound; no switch touches it

  // The sources' set-up volumes; the player's music and effects volumes scale them
  // (the effects volume also scales the walking sound).
  float musicLevel = 1.0f, sfxLevel = 1.0f, loopLevel = 1.0f;

  // Once on audioSource; one-shots may overlap. Silent while effects are off.
  static void play(const std::shared_ptr<eng::AudioClip>& clip);
  // The clip on audioSourceFXLoop, from the beginning even when it already plays.
  static void playLoop(const std::shared_ptr<eng::AudioClip>& clip);
  // Stops audioSourceFXLoop.
  static void stop();
  // Music and effects are silenced while the app is away (the window or page in the
  // background), and heard again when it comes back.
  static bool suspended();

  // The cues, on this player once it has started (as the static operations).
  void playCue(SoundCue cue) override;
  void playLoopCue(SoundCue cue) override;
  void stopLoop() override;
  bool effectsOn() const override;
  const std::shared_ptr<eng::AudioClip>& clipOf(SoundCue cue) const;

  void start() override;
  // update: every frame; takes up a changed volume at once.
  void update() override;
  void onDestroy() override;
  void refs(eng::RefVisitor& v);

 private:
  void applyVolumes();
  int appliedRevision_ = -1;
  bool appliedAway_ = false;
  bool started_ = false;
};

// A "SoundEngine" object under parent (the scene root if null) with its three sources
// ("Music" looping and playing whenever enabled, "SFX" for one-shots, "SFXLoop" looping)
// and the game's clips.
SoundEngine* makeSoundEngine(eng::GameObject* parent = nullptr);

}  // namespace corridors
