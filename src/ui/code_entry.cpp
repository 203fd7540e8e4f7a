#include "ui/code_entry.h"

#include "engine/engine.h"
#include "maze/codes/code_selection.h"
#include "ui/sound_engine.h"

namespace corridors {

void ButtonEnterCode() {
  if (SoundEngine::instance) SoundEngine::play(SoundEngine::instance->click);
  if (codeEntry().open) codeEntry().open();
}

std::string openCodedMaze(const std::string& text) {
  std::string why = selectCodedMaze(text);
  if (why.empty()) eng::loadScene("Scene");
  return why;
}

}  // namespace corridors
