/*
 * Plays a scene's music, one-shot effects and one looping effect through three audio sources.
 * Callers come in either by the static operations, which go through the shared instance, or by the
 * cue methods, which use their own object; both stay silent until start has run. Volumes are the
 * product of a set-up level, the player's gain and an away factor, and update recomputes them only
 * when one of the latter two may have changed.
 */
#include "ui/sound_engine.h"

#include "assets/sound_clips.h"
#include "engine/engine.h"
#include "engine/ref_visitor.h"
#include "game/player_settings.h"

namespace corridors {

void SoundEngine::play(const std::shared_ptr<eng::AudioClip>& clip) {
  if (!instance || !instance->audioSource) return;
  instance->audioSource->playOneShot(clip);
}

void SoundEngine::playLoop(const std::shared_ptr<eng::AudioClip>& clip) {
  if (!instance || !instance->audioSourceFXLoop) return;
  eng::AudioSource& src = *instance->audioSourceFXLoop;
  src.clip = clip;
  src.play();
}

void SoundEngine::stop() {
  if (!instance || !instance->audioSourceFXLoop) return;
  instance->audioSourceFXLoop->stop();
}

// Returns a reference to a member, so it holds only as long as this player does. A value outside
// the enumerators falls through to the click.
const std::shared_ptr<eng::AudioClip>& SoundEngine::clipOf(SoundCue cue) const {
  switch (cue) {
    case SoundCue::Click: return click;
    case SoundCue::Move: return move;
    case SoundCue::Win: return win;
    case SoundCue::Thud: return thud;
    case SoundCue::Padlock: return padlock;
  }
  return click;
}

// A player that has not started yet is silent, as the static operations are before any start.
void SoundEngine::playCue(SoundCue cue) {
  if (started_ && audioSource) audioSource->playOneShot(clipOf(cue));
}

void SoundEngine::playLoopCue(SoundCue cue) {
  if (!started_ || !audioSourceFXLoop) return;
  audioSourceFXLoop->clip = clipOf(cue);
  audioSourceFXLoop->play();
}

void SoundEngine::stopLoop() {
  if (started_ && audioSourceFXLoop) audioSourceFXLoop->stop();
}

bool SoundEngine::effectsOn() const { return started_ && audioSource && audioSource->enabled; }

// The latest player to start takes over the instance. The two switches are read here and not in
// update, which follows only volumes and the away state.
void SoundEngine::start() {
  instance = this;
  started_ = true;
  if (music) music->setEnabled(isSoundMusic);
  if (audioSource) audioSource->setEnabled(isSoundSFX);
  applyVolumes();
}

void SoundEngine::update() {
  if (appliedRevision_ != PlayerSettings::revision() || appliedAway_ != eng::input().away()) applyVolumes();
}

bool SoundEngine::suspended() { return instance && instance->appliedAway_; }

// Notes the revision and away state it used, so update stays idle until either differs. A loop
// level of 0.8 with an effects gain of 0.5 gives 0.4, and 0 while away.
void SoundEngine::applyVolumes() {
  appliedRevision_ = PlayerSettings::revision();
  // While the app is away nothing is heard; the sources keep their place.
  appliedAway_ = eng::input().away();
  const float away = appliedAway_ ? 0.0f : 1.0f;
  const float music01 = PlayerSettings::musicGain() * away, sfx01 = PlayerSettings::sfxGain() * away;
  if (music) music->setVolume(musicLevel * music01);
  if (audioSource) audioSource->setVolume(sfxLevel * sfx01);
  if (audioSourceFXLoop) audioSourceFXLoop->setVolume(loopLevel * sfx01);
}

// Clears the instance only if it is still this player; a newer one that has already started keeps
// its place.
void SoundEngine::onDestroy() {
  if (instance == this) instance = nullptr;
}

void SoundEngine::refs(eng::RefVisitor& v) {
  v("music", music);
  v("audioSource", audioSource);
  v("audioSourceFXLoop", audioSourceFXLoop);
}

SoundEngine* makeSoundEngine(eng::GameObject* parent) {
  const SoundClips& clips = soundClips();
  eng::GameObject* obj = eng::GameObject::create("SoundEngine", parent);
  auto* engine = obj->addComponent<SoundEngine>();

  auto* music = obj->createChild("Music")->addComponent<eng::AudioSource>();
  music->clip = clips.music;
  music->loop = true;
  music->playOnEnable = true;

  auto* sfx = obj->createChild("SFX")->addComponent<eng::AudioSource>();

  auto* steps = obj->createChild("SFXLoop")->addComponent<eng::AudioSource>();
  steps->loop = true;
  steps->volume = 0.8f;  // footsteps sit under the clicks
  // The level is kept apart from the source because applyVolumes overwrites the source's own
  // volume; without this copy the loop would rise to the default level of 1.
  engine->loopLevel = steps->volume;

  engine->music = music;
  engine->audioSource = sfx;
  engine->audioSourceFXLoop = steps;
  engine->music1 = clips.music1;
  engine->music2 = clips.music2;
  engine->music3 = clips.music3;
  engine->music4 = clips.music4;
  engine->click = clips.click;
  engine->move = clips.move;
  engine->win = clips.win;
  engine->thud = clips.thud;
  engine->padlock = clips.padlock;
  return engine;
}

}  // namespace corridors
