#pragma once
// Internal: where a UI element sits. Each element has local coordinates with the origin
// at its pivot; canvas = offset + scale * local.
#include <glm/glm.hpp>

#include "engine/ui/rect_transform.h"

namespace eng {

class GameObject;

struct Layout {
  Rect local;          // the element's rectangle in its own coordinates
  glm::vec2 scale{1};  // local -> canvas units
  glm::vec2 offset{0};
  Canvas* canvas = nullptr;
  glm::vec2 toCanvas(glm::vec2 p) const { return offset + scale * p; }
  Rect canvasRect() const { return Rect{toCanvas(local.min), local.size * scale}; }
};

// Layout of an object under its canvas (objects outside any canvas get an empty one).
Layout computeLayout(const GameObject* object);
// The same step for a child, given its parent's layout.
Layout childLayout(const Layout& parent, const GameObject* child);

}  // namespace eng
