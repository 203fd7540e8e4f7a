#pragma once
// The game's sound effects as the pieces that trigger them see them. The sound player
// (ui/sound_engine.h) implements it; the scene set-up hands it to whoever plays a cue, so
// nothing needs to know where the sounds come from. A null reference plays nothing.
#include "engine/component.h"

namespace corridors {

enum class SoundCue { Click, Move, Win, Thud, Padlock };

class SoundCues : public eng::Component {
 public:
  // Once; one-shots may overlap. Silent while effects are off.
  virtual void playCue(SoundCue cue) = 0;
  // The walking loop, from its beginning even when it already plays.
  virtual void playLoopCue(SoundCue cue) = 0;
  // Stops the walking loop.
  virtual void stopLoop() = 0;
  // One-shots would be heard now (the effects switch is on): for sounds played elsewhere.
  virtual bool effectsOn() const = 0;
};

// Plays `cue` on `sounds` if there is one (buttons and dialogs made without a scene have none).
inline void playCue(SoundCues* sounds, SoundCue cue) {
  if (sounds) sounds->playCue(cue);
}

}  // namespace corridors
