#pragma once
// A requested window size that does not fit the display: a window far larger than
// the screen renders pixels nobody sees, at seconds per frame.
#include <glm/vec2.hpp>

namespace eng::sdl {

// The largest size of the requested shape that fits within the usable area (at least
// 1 x 1); the request itself when it fits or the area is unknown (not positive).
glm::ivec2 fitWindowSize(glm::ivec2 requested, glm::ivec2 usable);

}  // namespace eng::sdl
