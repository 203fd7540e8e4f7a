/*
 * Opens whichever code entry the build has set, and loads the play scene only when
 * selectCodedMaze() gives back no reason against the text.
 */
#include "ui/code_entry.h"

#include "engine/engine.h"
#include "game/sound_cues.h"
#include "maze/codes/code_selection.h"

namespace corridors {

void ButtonEnterCode(SoundCues* sounds) {
  playCue(sounds, SoundCue::Click);
  if (codeEntry().open) codeEntry().open();
}

std::string openCodedMaze(const std::string& text) {
  std::string why = selectCodedMaze(text);
  if (why.empty()) eng::loadScene("Scene");
  return why;
}

}  // namespace corridors
