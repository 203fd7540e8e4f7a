#pragma once
// The game's colours, in one place. The world's (the player's locator, the exit, the
// hint chevrons and each level material's floor and walls) can be swapped: a
// high-contrast palette replaces them all at once with setLookPalette; the markers'
// pulsing stops with setLookPulsing(false) (reduced motion). The UI's and the stages'
// colours below are fixed. The palette, the pulse and the registered refreshes belong to
// the engine context: a fresh one starts with the game's own colours.
#include <array>
#include <functional>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace corridors {

// ---- fixed colours (0xRRGGBBAA) ----------------------------------------------------

namespace ui_look {
constexpr unsigned kPrimary = 0xFF8A3DFF;
constexpr unsigned kPrimaryPressed = 0xE5702AFF;
constexpr unsigned kSecondary = 0x4C6FFFFF;
constexpr unsigned kDisabled = 0xB8BCCBFF;
constexpr unsigned kText = 0x23263AFF;
constexpr unsigned kTextSecondary = 0x6B7085FF;
constexpr unsigned kStarFill = 0xFFC933FF;
constexpr unsigned kStarOutline = 0xE5A100FF;
constexpr unsigned kStarEmpty = 0x8A90A6FF;  // an outline: a pale fill vanishes on white
// Text colours that keep 4.5 : 1 where the button orange (2.35 : 1 under white) does not.
constexpr unsigned kTextOnPrimary = kText;         // on the primary orange, 6.4 : 1
constexpr unsigned kSecondaryStrong = 0x3B5BDBFF;  // under white text smaller than 36 px, 5.7 : 1
constexpr unsigned kAccentText = 0xC2540AFF;       // orange words on a white panel, 4.6 : 1
constexpr unsigned kSuccess = 0x38D27AFF;          // a matched par, as the start marker's green
constexpr float kPanelOpacity = 0.92f;
constexpr float kPanelRadius = 24.0f;
// The night blue of the dim behind dialogs and under the play panel's read-outs.
constexpr glm::vec3 kShade{0.06f, 0.07f, 0.16f};
}  // namespace ui_look

namespace stage_look {
// Each mode's own accent (its stage's top and sides, its menu button) is in the mode table.
// The base the maze stands on.
constexpr unsigned kBaseTop = 0x3A3F7AFF;
constexpr unsigned kBaseSide = 0x2A2E5CFF;
}  // namespace stage_look

// 0xRRGGBBAA as 0..1 components, the alpha scaled.
glm::vec4 rgbaColor(unsigned rgba, float alphaScale = 1.0f);

// ---- the world's palette -----------------------------------------------------------

struct MaterialColours {
  glm::vec3 floor;        // the floor's main tone (kept dark: the markers stand out on it)
  glm::vec3 floorAccent;  // its second tone (grass blades, plank grain, cracks)
  glm::vec3 wall;         // wall sides
  glm::vec3 wallTop;      // the flat top strip (light: corridors read from above)
};

struct LookPalette {
  glm::vec3 locator;  // the ring under the character, used nowhere else
  glm::vec3 locatorRim;
  glm::vec3 exit;  // exit tile, arch and beacon
  glm::vec3 exitOutline;
  glm::vec3 hint;  // hint chevrons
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

}  // namespace corridors
