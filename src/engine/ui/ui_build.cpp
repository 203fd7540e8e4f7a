/*
 * Builds UI objects by chaining the RectTransform setters and hands back the new child or
 * component for further set-up.
 */
#include "engine/ui/ui_build.h"

namespace eng {

RectTransform* rectOf(GameObject* o) {
  auto* r = o->getComponent<RectTransform>();
  return r ? r : o->addComponent<RectTransform>();
}

GameObject* placeChild(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 size,
                       glm::vec2 position) {
  GameObject* o = parent->createChild(name);
  // Both anchors meet at one point, so sizeDelta is the child's full size, whatever the parent's.
  rectOf(o)->anchorPoint(anchor).pivotAt(pivot).size(size).at(position);
  return o;
}

GameObject* stretchChild(GameObject* parent, const std::string& name) {
  GameObject* o = parent->createChild(name);
  rectOf(o)->stretch();
  return o;
}

// Each call adds another UIImage. A null sprite is drawn as a plain rectangle in the given colour.
UIImage* addImage(GameObject* o, std::shared_ptr<Sprite> sprite, glm::vec4 color, bool sliced) {
  auto* i = o->addComponent<UIImage>();
  i->sprite = std::move(sprite);
  i->color = color;
  i->sliced = sliced;
  return i;
}

UIText* addText(GameObject* o, const std::string& text, float size, glm::vec4 color, TextAlign align) {
  auto* t = o->addComponent<UIText>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->align = align;
  return t;
}

}  // namespace eng
