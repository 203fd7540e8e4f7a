#pragma once
// The colours that tell the maze's parts apart, in one place: the player's locator, the
// exit, the hint chevrons and each level material's floor and walls. A high-contrast
// palette replaces them all at once with setLookPalette; the markers' pulsing stops with
// setLookPulsing(false) (reduced motion).
#include <array>
#include <functional>

#include <glm/vec3.hpp>

struct MaterialColours {
  glm::vec3 floor;        // the floor's main tone (kept dark: the markers stand out on it)
  glm::vec3 floorAccent;  // its second tone (grass blades, plank grain, cracks)
  glm::vec3 wall;         // wall sides
  glm::vec3 wallTop;      // the flat top strip (light: corridors read from above)
};

struct LookPalette {
  glm::vec3 locator;      // the ring under the character, used nowhere else
  glm::vec3 locatorRim;
  glm::vec3 exit;         // exit tile, arch and beacon
  glm::vec3 exitOutline;
  glm::vec3 hint;         // hint chevrons
  glm::vec3 hintOutline;
  std::array<MaterialColours, 4> materials;  // 0 stone, 1 meadow, 2 wood, 3 ice
};

// The game's own colours.
LookPalette defaultLookPalette();

const LookPalette& lookPalette();
// Takes effect at once: every material, texture and marker made from the palette is
// refreshed.
void setLookPalette(const LookPalette& palette);
// Asset makers register how to refresh what they made from the palette.
void onLookPaletteChange(std::function<void()> refresh);

// Gentle pulsing of the locator and the exit (on unless motion is reduced).
bool lookPulsing();
void setLookPulsing(bool on);

// Relative luminance (sRGB, 0..1 components) and the contrast ratio of two colours.
float relativeLuminance(const glm::vec3& srgb);
float contrastRatio(const glm::vec3& a, const glm::vec3& b);
