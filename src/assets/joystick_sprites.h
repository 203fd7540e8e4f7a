#pragma once
// The joystick's sprites, drawn in code: a white ring with a dark soft outline over a
// translucent dark fill, and a white knob disc with a soft highlight. The dark edges
// keep both readable on every floor (stone, grass, wood, ice).
#include <memory>

#include "engine/render/texture.h"

namespace corridors {

// Square sprites `size` pixels across (at least 8), painted once per size and shared. The ring's white band lies
// between 0.83 and 0.93 of the half size; the knob's disc ends at 0.80 of the half size.
std::shared_ptr<eng::Sprite> makeJoystickRingSprite(int size = 256);
std::shared_ptr<eng::Sprite> makeJoystickKnobSprite(int size = 128);

}  // namespace corridors
