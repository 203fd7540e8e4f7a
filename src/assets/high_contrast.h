#pragma once
// The high-contrast look (the player's setting): near-black floor, near-white walls with
// a white top, and markers in light colours drawn unlit so each keeps its full strength.
// Walls and floor differ in lightness alone, so no colour vision is needed to tell them
// apart; the markers also differ in shape (ring, arch and beacon, chevrons).
#include <memory>

#include "assets/look_palette.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace corridors {

namespace high_contrast {
// Walls stay this bright on the sides turned from the light.
constexpr float kWallGlow = 0.35f;
}  // namespace high_contrast

// Every level material in the same black and white; locator, exit and hint light enough
// for 7:1 against that floor.
LookPalette highContrastLookPalette();

// The walls and the floor while high contrast is on (every level alike). Made on first
// use and kept for the engine context.
std::shared_ptr<eng::Material> highContrastFloorMaterial();
std::shared_ptr<eng::Material> highContrastWallMaterial();
// New textures each call (tests); the materials above hold their own.
std::shared_ptr<eng::Texture> makeHighContrastFloorTexture();
std::shared_ptr<eng::Texture> makeHighContrastWallTexture();

}  // namespace corridors
