#pragma once
// Layout of a UI element inside its parent's rectangle, in canvas units.
// The element's transform localPosition.xy is its anchored position (pivot relative to
// the anchor reference point); localScale scales it about the pivot.
#include <glm/glm.hpp>

#include "engine/component.h"

namespace eng {

struct Rect {
  glm::vec2 min{0}, size{0};
  glm::vec2 max() const { return min + size; }
  glm::vec2 center() const { return min + size * 0.5f; }
  bool contains(const glm::vec2& p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
};

class Canvas;

class RectTransform : public ComponentT<RectTransform> {
 public:
  RectTransform() { role_ = ComponentRole::RectTransform; }
  glm::vec2 anchorMin{0.5f}, anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 sizeDelta{100.0f};

  // Helpers for set-up code.
  RectTransform& anchor(glm::vec2 min, glm::vec2 max);
  RectTransform& anchorPoint(glm::vec2 a) { return anchor(a, a); }
  RectTransform& stretch();  // fill the parent
  RectTransform& size(glm::vec2 s) {
    sizeDelta = s;
    return *this;
  }
  RectTransform& at(glm::vec2 anchoredPosition);
  RectTransform& pivotAt(glm::vec2 p) {
    pivot = p;
    return *this;
  }

  glm::vec2 anchoredPosition() const;
  Rect rect() const;              // canvas units, origin bottom-left of the canvas, scale applied
  Rect screenRect() const;        // screen pixels, origin bottom-left
  glm::vec2 screenPivot() const;  // the pivot in screen pixels
  Canvas* canvas() const;
};

// The root of a UI tree: a reference resolution scaled to the screen.
class Canvas : public ComponentT<Canvas> {
 public:
  Canvas() { role_ = ComponentRole::Canvas; }
  glm::vec2 referenceResolution{720.0f, 1280.0f};
  int sortOrder = 0;       // higher draws on top and is hit first
  float scale() const;     // screen pixels per canvas unit
  glm::vec2 size() const;  // canvas units
};

}  // namespace eng
