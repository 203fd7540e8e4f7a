#include "platform/sdl/window_fit.h"

#include <algorithm>

namespace eng::sdl {

glm::ivec2 fitWindowSize(glm::ivec2 requested, glm::ivec2 usable) {
  if (usable.x <= 0 || usable.y <= 0 || requested.x <= 0 || requested.y <= 0) return requested;
  if (requested.x <= usable.x && requested.y <= usable.y) return requested;
  // Keep the shape: the game lays out for a portrait screen.
  const double scale =
      std::min(static_cast<double>(usable.x) / requested.x, static_cast<double>(usable.y) / requested.y);
  return {std::max(1, std::min(usable.x, static_cast<int>(requested.x * scale))),
          std::max(1, std::min(usable.y, static_cast<int>(requested.y * scale)))};
}

}  // namespace eng::sdl
