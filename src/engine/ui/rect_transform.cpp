/*
 * Sets up anchors and tells where an element lies on the canvas or the screen. The rectangle and
 * pivot queries call computeLayout afresh, which climbs to the root, so a moved parent shows at
 * once but each call costs the depth of the tree. Canvas units become pixels by the canvas scale,
 * or by 1 where there is no canvas.
 */
#include "engine/ui/rect_transform.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/ui_layout.h"

namespace eng {

RectTransform& RectTransform::anchor(glm::vec2 mn, glm::vec2 mx) {
  anchorMin = mn;
  anchorMax = mx;
  return *this;
}
// Pivot and localScale stay as they are: zero position and sizeDelta fill the parent for any
// pivot, but a scale other than 1 still applies.
RectTransform& RectTransform::stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  transform().localPosition = glm::vec3(0);
  return *this;
}
RectTransform& RectTransform::at(glm::vec2 p) {
  transform().localPosition = glm::vec3(p, 0);
  return *this;
}
glm::vec2 RectTransform::anchoredPosition() const { return glm::vec2(transform().localPosition); }

Rect RectTransform::rect() const { return computeLayout(gameObject()).canvasRect(); }

Rect RectTransform::screenRect() const {
  Layout l = computeLayout(gameObject());
  Rect r = l.canvasRect();
  float s = l.canvas ? l.canvas->scale() : 1.0f;
  return Rect{r.min * s, r.size * s};
}

glm::vec2 RectTransform::screenPivot() const {
  Layout l = computeLayout(gameObject());
  float s = l.canvas ? l.canvas->scale() : 1.0f;
  return l.toCanvas(glm::vec2(0)) * s;
}

Canvas* RectTransform::canvas() const { return computeLayout(gameObject()).canvas; }

// A 720 x 1280 reference on a 1080 x 2400 screen gives min(1.5, 1.875) = 1.5, and size() is then
// 720 x 1600.
float Canvas::scale() const {
  glm::ivec2 screen = Engine::get().services().screenSize();
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  // Fit the reference resolution inside the screen; the spare room widens the canvas.
  return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
}

glm::vec2 Canvas::size() const {
  glm::ivec2 screen = Engine::get().services().screenSize();
  float s = scale();
  return glm::vec2(screen) / s;
}

}  // namespace eng
