#pragma once
// The game's sounds, synthesised in code (44.1 kHz mono): soft and short, nothing harsh.
#include <memory>

#include "engine/audio.h"

namespace corridors {

struct SoundClips {
  std::shared_ptr<eng::AudioClip> click;    // "click": two-note tick, ~40 ms
  std::shared_ptr<eng::AudioClip> move;     // "move": two footsteps per 0.8 s, loops seamlessly
  std::shared_ptr<eng::AudioClip> win;      // "win": rising three-note jingle, ~0.8 s
  std::shared_ptr<eng::AudioClip> thud;     // "thud": a blocked input, a soft low knock, quieter than the click
  std::shared_ptr<eng::AudioClip> padlock;  // "padlock": a locked level, two small latch taps
  std::shared_ptr<eng::AudioClip> music;    // "music": quiet pentatonic melody, 72 s seamless loop
  // Spare music slots; they share the one melody.
  std::shared_ptr<eng::AudioClip> music1, music2, music3, music4;
};

// Built on first use and kept for the engine context (a fresh one builds them again).
const SoundClips& soundClips();

// Starts building them on a thread of their own, so the synthesis (tens of milliseconds)
// overlaps opening the window; soundClips() then waits for it if it must. Only where
// threads exist: the browser build never calls this.
void prepareSoundClipsInBackground();

// A fresh set, uncached (benchmarks).
SoundClips makeSoundClips();

}  // namespace corridors
