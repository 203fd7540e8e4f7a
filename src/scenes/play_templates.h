#pragma once
// The play scene's templates as a scene editor would hold them: the stage of each mode
// and the player (the character's parts, its locator and its camera).
#include <string>

#include <glm/glm.hpp>

namespace corridors {

class Platform;
class Player;

// What the scene needs of a mode's levels: the maze size and the start cell, from the
// mode table.
struct StageLayout {
  int columns = 20, rows = 18;
  glm::vec2 begin{0, 9};  // column, row
};
StageLayout layoutOfMode(int mode);

// The stage of a mode: a raised platform west of the maze with a ramp down into the start
// cell, and the dark base the maze stands on. The player begins at the platform's east
// edge, just past the start marker, so its straight walk-in runs down the ramp.
Platform* makeStageTemplate(int mode, const std::string& modeName, const StageLayout& layout);
Player* makePlayerTemplate();

}  // namespace corridors
