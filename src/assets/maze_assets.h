#pragma once
// Meshes, textures and materials of the maze world, made in code: one include for them
// all. Every getter returns one shared object (made on first use), so all walls share
// one mesh and one material slot and draw as one instanced batch; likewise the floors
// and the hint markers.
#include "assets/level_textures.h"
#include "assets/maze_look.h"
#include "assets/maze_materials.h"
#include "assets/maze_meshes.h"

namespace corridors {}  // namespace corridors
