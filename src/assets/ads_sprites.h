#pragma once
// Sprites of our house adverts and the consent dialog, drawn in code: a rounded
// panel (9-sliced, white, tinted by the image colour), a disc, the sky gradient
// and a small maze emblem for the "Corridors Pro" creatives.
#include <cstdint>
#include <memory>

#include "engine/render/texture.h"

namespace corridors {

// White rounded rectangle, corner radius `radius` pixels, 9-slice borders of the
// radius (so the corners keep their size when the panel is stretched).
std::shared_ptr<eng::Sprite> makeAdsPanelSprite(int radius = 24);
// White disc `size` pixels across with a soft edge.
std::shared_ptr<eng::Sprite> makeAdsDiscSprite(int size = 128);
// A vertical gradient, `top` to `bottom` (0xRRGGBB), to stretch over a screen.
std::shared_ptr<eng::Sprite> makeAdsGradientSprite(std::uint32_t top, std::uint32_t bottom);
// A square maze emblem: white walls on a transparent ground, the solution path
// in the primary orange from the west opening to the east one.
std::shared_ptr<eng::Sprite> makeAdsMazeEmblemSprite(int size = 256);

}  // namespace corridors
