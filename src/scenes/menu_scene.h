#pragma once

namespace corridors {

// The menu scene "Menu" as a scene editor would hold it (its `state` keys are in
// scenes/scene_state.h).

// Builds the menu in the current world: camera, sound player, title, the difficulty
// and level panels, the twenty level buttons, the bottom bar, the menu controller.
void buildMenuScene();

}  // namespace corridors
