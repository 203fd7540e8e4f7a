#pragma once
// The high-contrast look (the player's setting): near-black floor, near-white walls with
// a white top, and markers drawn unlit so each shows its own colour at full strength.
// Walls and floor differ in lightness alone, so no colour vision is needed to tell them
// apart; the markers also differ in shape (arch and beacon, chevrons, ring).
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace high_contrast {
// 0..1 sRGB.
constexpr glm::vec3 kFloor{0.039f, 0.039f, 0.055f};  // #0A0A0E
constexpr glm::vec3 kWall{0.902f, 0.902f, 0.902f};   // #E6E6E6
constexpr glm::vec3 kWallTop{1.0f, 1.0f, 1.0f};      // #FFFFFF
constexpr glm::vec3 kExit{1.0f, 0.788f, 0.200f};     // #FFC933, the exit's gold
constexpr glm::vec3 kHint{0.239f, 0.878f, 1.0f};     // #3DE0FF, the hint's cyan
constexpr glm::vec3 kStart{0.220f, 0.824f, 0.478f};  // #38D27A, the start marker's green
// Walls stay this bright on the sides turned from the light.
constexpr float kWallGlow = 0.35f;
}  // namespace high_contrast

// WCAG relative luminance of an sRGB colour, and the contrast ratio of two (>= 1).
float relativeLuminance(glm::vec3 srgb);
float contrastRatio(glm::vec3 a, glm::vec3 b);

// Made on first use and kept for the run.
std::shared_ptr<eng::Material> highContrastFloorMaterial();
std::shared_ptr<eng::Material> highContrastWallMaterial();
// New textures each call (tests); the materials above hold their own.
std::shared_ptr<eng::Texture> makeHighContrastFloorTexture();
std::shared_ptr<eng::Texture> makeHighContrastWallTexture();
