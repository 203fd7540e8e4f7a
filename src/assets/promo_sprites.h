#pragma once
// Sprites of the promotion button: the "More games" placeholder drawn in code, and
// the downloaded entry pictures.
#include <memory>

#include "engine/image.h"
#include "engine/render/texture.h"

namespace corridors {

// A rounded square in the secondary blue with a white four-tile icon and the caption
// "More games", `size` pixels across (at least 32). Made once per size and shared.
std::shared_ptr<eng::Sprite> makePromoPlaceholderSprite(int size = 288);

// The whole picture as a sprite: rectangle 0, 0, width x height, 1 pixel per unit
// (UI images centre it). Null for an empty or inconsistent image.
std::shared_ptr<eng::Sprite> makePromoSprite(const eng::Image& image);

}  // namespace corridors
