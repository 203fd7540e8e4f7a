#pragma once
// The game's UI sprites, drawn in code with anti-aliased distance shapes: a rounded
// panel (9-slice) and its soft shadow, a pill button (9-slice), a disc, stars and the
// 1-3 star picture, a padlock, the plus icon and the button glyphs. White shapes are
// meant to be tinted with the image colour; the stars and the padlock carry their own
// colours. Every getter returns one shared sprite per set of arguments.
#include <memory>

#include "assets/look_palette.h"
#include "engine/render/texture.h"

namespace corridors {

// 0xRRGGBBAA as 0..1 components.
struct UiColor {
  float r, g, b, a;
};
UiColor uiColor(unsigned rgba, float alphaScale = 1.0f);

// White rounded rectangle; its 9-slice borders equal the radius (canvas units).
std::shared_ptr<eng::Sprite> roundedPanelSprite(int radius = 24);
// Black soft shadow of a rounded rectangle: place it `blur` units larger on every side
// than the panel it sits under. 9-slice.
std::shared_ptr<eng::Sprite> panelShadowSprite(int radius = 24, int blur = 16);
// White capsule of the given height; 9-slice borders of half the height.
std::shared_ptr<eng::Sprite> pillSprite(int height = 96);
// White disc.
std::shared_ptr<eng::Sprite> discSprite(int size = 128);
// One star, filled (gold with a darker outline) or empty (grey).
std::shared_ptr<eng::Sprite> starSprite(bool filled, int size = 128);
// Three stars in an arc, the middle one larger: `filled` of them gold (0..3), the
// others grey. About 2.2 : 1.
std::shared_ptr<eng::Sprite> starPictureSprite(int filled, int width = 440);
// A padlock in the locked grey with a darker outline.
std::shared_ptr<eng::Sprite> padlockSprite(int size = 96);
// A white plus on a green disc (more hints).
std::shared_ptr<eng::Sprite> plusIconSprite(int size = 64);

enum class UiIcon { Pause, Camera, Hint, Guide, Home, Restart, Play, Next, Close, Undo, Check, Settings };
// A white glyph on transparent ground, to be tinted.
std::shared_ptr<eng::Sprite> iconSprite(UiIcon icon, int size = 96);

}  // namespace corridors
