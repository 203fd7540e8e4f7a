/*
 * Lays out a set of buttons, with their shadows and icons, for the canvas's present shape. The
 * first update that finds a canvas records every entry's built geometry, and all later layouts are
 * computed from that record, so turning the screen back and forth adds up no error. After that an
 * update does work only when the shape or the computed button side has changed.
 */
#include "ui/side_buttons.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace corridors {

namespace {
// Null for an unset reference as well as for an object without a rect, which is what makes an
// entry's shadow and holder optional.
eng::RectTransform* rectOf(const eng::Ref<eng::GameObject>& o) {
  return o.get() ? o.get()->getComponent<eng::RectTransform>() : nullptr;
}
eng::RectTransform* iconOf(const eng::Ref<eng::GameObject>& o) {
  eng::GameObject* icon = o.get() ? o.get()->findChild("Icon") : nullptr;
  return icon ? icon->getComponent<eng::RectTransform>() : nullptr;
}
}  // namespace

// With a built size of 112 and a minimum of 90 pixels, scale 0.5 gives 180 units and scale 1 stays
// at 112. The negated tests also turn away NaN.
float SideButtons::landscapeSize(float builtSize, float minimumPixels, float scale) {
  if (!(scale > 0) || !(minimumPixels > 0)) return builtSize;
  return std::max(builtSize, minimumPixels / scale);
}

void SideButtons::update() {
  auto* rect = gameObject()->getComponent<eng::RectTransform>();
  eng::Canvas* canvas = rect ? rect->canvas() : nullptr;
  if (!canvas) return;
  // Must run before anything below moves a rect. Records pair with entries by index, so the order
  // of entries has to stay fixed from here on.
  if (built_.empty())
    for (const Entry& e : entries) {
      Built b{};
      if (auto* r = rectOf(e.button)) {
        b.anchor = r->anchorMin, b.pivot = r->pivot, b.position = r->anchoredPosition(), b.size = r->sizeDelta;
      }
      if (auto* s = rectOf(e.shadow)) b.shadowPosition = s->anchoredPosition(), b.shadowSize = s->sizeDelta;
      if (auto* i = iconOf(e.button)) b.iconSize = i->sizeDelta;
      if (auto* h = rectOf(e.holder)) b.holderSize = h->sizeDelta;
      built_.push_back(b);
    }
  const glm::vec2 area = canvas->size();
  const int shape = area.x > area.y ? 1 : 0;
  const float side = shape ? landscapeSize(size, minimumPixels, canvas->scale()) : size;
  if (shape == shape_ && side == laidSize_) return;
  shape_ = shape;
  laidSize_ = side;
  const float k = side / size;
  for (std::size_t i = 0; i < entries.size() && i < built_.size(); ++i) {
    const Entry& e = entries[i];
    const Built& b = built_[i];
    auto *r = rectOf(e.button), *s = rectOf(e.shadow), *icon = iconOf(e.button);
    if (!r) continue;
    // Tested before the shape, since a held button is only resized; upright k is 1, which brings
    // the built sizes back.
    if (auto* h = rectOf(e.holder)) {  // grows in place
      h->size(b.holderSize * k);
      r->size(b.size * k);
      if (s) s->size(b.shadowSize * k);
      if (icon) icon->size(b.iconSize * k);
      continue;
    }
    if (!shape) {  // as built
      r->anchorPoint(b.anchor).pivotAt(b.pivot).at(b.position).size(b.size);
      if (s) s->anchorPoint(b.anchor).at(b.shadowPosition).size(b.shadowSize);
      if (icon) icon->size(b.iconSize);
      continue;
    }
    const float x = e.left ? 0.0f : 1.0f;
    const glm::vec2 corner(x, 1.0f);
    // With margin 32, gap 20 and side 112, row 1 on the left lands at (32, -164), on the right at
    // (-32, -164).
    const glm::vec2 at((e.left ? 1.0f : -1.0f) * margin, -margin - static_cast<float>(e.row) * (side + gap));
    r->anchorPoint(corner).pivotAt(corner).at(at).size(b.size * k);
    // The shadow is centred under the button, a little lower, as shadowUnder places it.
    const glm::vec2 centre = at + (glm::vec2(0.5f) - corner) * side + glm::vec2(0, -6);
    if (s) s->anchorPoint(corner).at(centre).size(b.shadowSize * k);
    if (icon) icon->size(b.iconSize * k);
  }
}

}  // namespace corridors
