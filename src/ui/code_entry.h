#pragma once
// How this build takes a maze code behind the menu's "Enter code": the game's own dialog
// (installCodeEntryPanel(), the window and headless runs) or the page's box
// (web/access.js, with the browser's own text input), so the page's bundle carries
// neither the dialog nor the text field. Unset, the entry does nothing.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/game_object.h"
#include "game/sound_cues.h"

namespace corridors {

struct CodeEntry {
  std::function<void()> open;
  std::function<void(eng::GameObject* canvas, SoundCues* sounds)> build;  // with the menu, over it
  std::function<nlohmann::json()> state;                                  // `codeEntry` of the state output
};

// Process-wide, set once at start-up (as progressKeeping()).
CodeEntry& codeEntry();

// The menu's entry (the object is named after it).
void ButtonEnterCode(SoundCues* sounds);

// Selects the maze of a code and loads the play scene at the end of the frame, as
// --maze and ?maze= open one: "" then. Otherwise the decoder's one line (also logged),
// and nothing is opened.
std::string openCodedMaze(const std::string& text);

}  // namespace corridors
