/*
 * Passes sounds from AudioSource components to the engine's current backend, and supplies a silent
 * backend that only tracks time. The engine falls back to the silent one on first use or when
 * handed null, so audio() has an object to return. A source keeps the voice ids it gets from
 * play(), one for its clip and a list for one-shots, and later stops, queries or adjusts its
 * sounds through them.
 */
#include "engine/audio.h"

#include <algorithm>

#include "engine/engine.h"

namespace eng {

AudioBackend& Engine::audio() {
  if (!audio_) audio_ = std::make_unique<NullAudioBackend>();
  return *audio_;
}
void Engine::setAudio(std::unique_ptr<AudioBackend> backend) {
  audio_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

AudioBackend& audio() { return Engine::get().audio(); }
void setAudio(std::unique_ptr<AudioBackend> backend) { Engine::get().setAudio(std::move(backend)); }

int NullAudioBackend::play(const std::shared_ptr<AudioClip>& clip, float, bool loop) {
  if (!clip) return 0;
  // Ids count up from 1, which leaves 0 free to mean no voice.
  int id = next_++;
  voices_.push_back({id, clip->seconds(), loop});
  return id;
}
void NullAudioBackend::stop(int voice) {
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; }),
                voices_.end());
}
bool NullAudioBackend::isPlaying(int voice) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
}
void NullAudioBackend::update(double dt) {
  // Looping voices do not run down. A 1.0 s clip with dt 0.4 goes to 0.6, 0.2, then -0.2, and is
  // removed on the third update.
  for (auto& v : voices_)
    if (!v.loop) v.left -= dt;
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop && v.left <= 0; }),
                voices_.end());
}

// A copy takes the settings but no voice ids, so stopping it cannot cut off the original's sounds.
AudioSource::AudioSource(const AudioSource& o)
    : ComponentT<AudioSource>(o), clip(o.clip), loop(o.loop), playOnEnable(o.playOnEnable), volume(o.volume) {}

void AudioSource::play() {
  if (!enabled || !clip) return;
  if (voice_) audio().stop(voice_);
  voice_ = audio().play(clip, volume, loop);
  lastPlayed = clip->name;
  ++playCount;
}

void AudioSource::stop() {
  if (voice_) audio().stop(voice_);
  voice_ = 0;
  for (int v : oneShots_) audio().stop(v);
  oneShots_.clear();
}

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& c) {
  if (!enabled || !c) return;
  // Ended ids are dropped here so the list does not grow with every shot.
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [](int v) { return !audio().isPlaying(v); }),
                  oneShots_.end());
  if (int v = audio().play(c, volume, false)) oneShots_.push_back(v);
  lastPlayed = c->name;
  ++playCount;
}

bool AudioSource::isPlaying() const {
  if (voice_ && audio().isPlaying(voice_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [](int v) { return audio().isPlaying(v); });
}

void AudioSource::setEnabled(bool on) {
  if (on == enabled) return;
  // Must be set before play(), which returns at once while disabled.
  enabled = on;
  if (!on)
    stop();
  else if (playOnEnable)
    play();
}

void AudioSource::setVolume(float v) {
  volume = v;
  if (voice_) audio().setVolume(voice_, v);
  for (int o : oneShots_) audio().setVolume(o, v);
}

void AudioSource::start() {
  // Enabled before its first frame (a toggle) it may already be playing.
  if (playOnEnable && !isPlaying()) play();
}

// Voices live in the backend, so a loop would otherwise play on after its source is gone.
void AudioSource::onDestroy() { stop(); }

}  // namespace eng
