/*
 * Finds an element's rectangle by starting at the root and applying childLayout once per level
 * down to the object. Each step places the child's pivot in the parent's local coordinates, then
 * maps it to the canvas by the parent's offset and scale. A tree whose root has no Canvas starts
 * from an empty layout with a null canvas.
 */
#include "engine/ui/ui_layout.h"

#include "engine/game_object.h"

namespace eng {

Layout childLayout(const Layout& parent, const GameObject* child) {
  Layout l;
  l.canvas = parent.canvas;
  const RectTransform* rt = child->componentWithRole<RectTransform>(ComponentRole::RectTransform);
  const Transform& t = child->transform();
  glm::vec2 s(t.localScale.x, t.localScale.y);
  if (!rt) {  // a plain object: a point at its local position
    glm::vec2 p = glm::vec2(t.localPosition);
    l.local = Rect{glm::vec2(0), glm::vec2(0)};
    l.scale = parent.scale * s;
    l.offset = parent.toCanvas(p);
    return l;
  }
  const Rect& pr = parent.local;
  glm::vec2 aMin = pr.min + rt->anchorMin * pr.size;
  glm::vec2 aMax = pr.min + rt->anchorMax * pr.size;
  glm::vec2 size = (aMax - aMin) + rt->sizeDelta;
  // The pivot also picks the reference point between the anchors: with anchors 0 and 1 in a parent
  // 200 wide, a pivot of 0.25 lies 50 from the left.
  glm::vec2 ref = aMin + (aMax - aMin) * rt->pivot;
  glm::vec2 pivotPos = ref + glm::vec2(t.localPosition);
  l.local = Rect{-rt->pivot * size, size};
  l.scale = parent.scale * s;
  l.offset = parent.toCanvas(pivotPos);
  return l;
}

Layout computeLayout(const GameObject* object) {
  if (!object) return {};
  // A Canvas counts only on a root object; on a child it is laid out like any other element.
  if (const Canvas* c = object->componentWithRole<Canvas>(ComponentRole::Canvas); c && !object->parent()) {
    Layout l;
    l.canvas = const_cast<Canvas*>(c);
    l.local = Rect{glm::vec2(0), c->size()};
    return l;
  }
  if (!object->parent()) return {};
  return childLayout(computeLayout(object->parent()), object);
}

}  // namespace eng
