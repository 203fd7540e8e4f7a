#pragma once
// The stage of a mode, made in code: a raised platform in the mode's accent colour west
// of the maze, with a ramp down into the start cell, and the dark base the maze stands on.
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/mesh.h"

namespace corridors {

struct StageShape {
  float west = 0, east = 0;     // the platform's ends (x)
  float top = 0.9f;             // its height; the ramp runs from its east end down to the floor
  glm::vec3 startCell{0};       // the start cell's centre, where the ramp lands
  int columns = 20, rows = 18;  // the maze's size, for its base
  unsigned topColor = 0x4CC27EFF, sideColor = 0x2F9A5CFF;  // the mode's accent, 0xRRGGBBAA
};

// One mesh for the whole stage.
std::shared_ptr<eng::Mesh> stageMesh(const StageShape& shape);

}  // namespace corridors
