#pragma once
// How this build backs up and restores progress behind the settings panel's two buttons:
// the game's own dialog (installBackupDialog(), the window and headless runs) or the page's
// boxes (web/access.js), so the page does not carry the dialog and its codec as well.
// Unset, the buttons do nothing.
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/game_object.h"
#include "game/sound_cues.h"

namespace corridors {

struct ProgressKeeping {
  std::function<void()> backup, restore;
  std::function<void(eng::GameObject* canvas, SoundCues* sounds)> build;  // with the settings panel, over it
  std::function<bool()> closeOnBack;                                      // true: a back press closed something
  std::function<nlohmann::json()> state;                                  // `backupDialog` of the state output
};

// Process-wide, set once at start-up (not per context: tests install it before their scenes).
ProgressKeeping& progressKeeping();

}  // namespace corridors
