#pragma once
// The four level materials' textures (0 stone, 1 meadow, 2 wood, 3 ice), painted in
// code from the look palette: tiling noise, cobbles, grass, planks, cracked ice.
#include <memory>

#include "engine/render/texture.h"

namespace corridors {

// Index of a level's floor and wall material: level mod 4.
int levelMaterialIndex(int level);
// The names the materials carry ("Stone" ...), by index.
const char* levelMaterialName(int index);

// A new texture each call (tests, benchmarks); the materials hold their own.
std::shared_ptr<eng::Texture> makeFloorTexture(int index);
std::shared_ptr<eng::Texture> makeWallTexture(int index);
// The same from a given palette (a worker thread paints from a copy taken before it starts).
struct LookPalette;
std::shared_ptr<eng::Texture> makeFloorTexture(int index, const LookPalette& palette);
std::shared_ptr<eng::Texture> makeWallTexture(int index, const LookPalette& palette);

}  // namespace corridors
