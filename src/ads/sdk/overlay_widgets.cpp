/*
 * Builds the parts of the advert screens as child objects with a rect and, where needed, a
 * component on top. box() and fill() create the child and place it, image() and label() dress an
 * object that already exists, and button() combines them. Nothing is kept here between calls; the
 * parent passed in must exist.
 */
#include "ads/sdk/overlay_widgets.h"

#include "assets/ads_sprites.h"

namespace corridors {

namespace adsdk::widgets {

namespace {
// The sprite painters keep it: painted once, looked up after.
std::shared_ptr<eng::Sprite> panelSprite() { return makeAdsPanelSprite(24); }
}  // namespace

// Each byte is shifted down, masked and divided by 255: 0xFFC933 gives (1.0, 0.788, 0.2).
glm::vec4 colour(std::uint32_t rgb, float alpha) {
  return {static_cast<float>((rgb >> 16) & 255u) / 255.0f, static_cast<float>((rgb >> 8) & 255u) / 255.0f,
          static_cast<float>(rgb & 255u) / 255.0f, alpha};
}

eng::GameObject* box(eng::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                     glm::vec2 position, glm::vec2 pivot) {
  eng::GameObject* o = parent->createChild(name);
  o->addComponent<eng::RectTransform>()->anchorPoint(anchor).pivotAt(pivot).size(size).at(position);
  return o;
}

eng::GameObject* fill(eng::GameObject* parent, const std::string& name) {
  eng::GameObject* o = parent->createChild(name);
  o->addComponent<eng::RectTransform>()->stretch();
  return o;
}

eng::UIImage* image(eng::GameObject* o, glm::vec4 c, std::shared_ptr<eng::Sprite> sprite, bool sliced) {
  auto* img = o->addComponent<eng::UIImage>();
  img->color = c;
  img->sprite = std::move(sprite);
  img->sliced = sliced;
  return img;
}

eng::UIText* label(eng::GameObject* o, const std::string& text, float size, glm::vec4 c) {
  auto* t = o->addComponent<eng::UIText>();
  t->text = text;
  t->fontSize = size;
  t->color = c;
  return t;
}

eng::Button* button(eng::GameObject* parent, const std::string& name, const std::string& text, glm::vec2 anchor,
                    glm::vec2 size, glm::vec2 position, glm::vec4 c, std::function<void()> onClick) {
  // The button's own object carries the panel and the click handler, while the text sits on a
  // stretched child named after the button, so the label follows the button's size.
  eng::GameObject* o = box(parent, name, anchor, size, position);
  image(o, c, panelSprite(), true);
  auto* b = o->addComponent<eng::Button>();
  b->onClick = std::move(onClick);
  label(fill(o, name + "Label"), text, 36, colour(0xFFFFFF));
  return b;
}

}  // namespace adsdk::widgets

}  // namespace corridors
