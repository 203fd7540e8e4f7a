/*
 * Keeps a value from 0 to 1 and lays out the fill and the knob to show it. A pointer position
 * becomes a value in valueAt and goes through setValue, which clamps, snaps and calls place, so
 * code and finger obey the same limits. A drag or release counts only after a press has set
 * dragging_.
 */
#include "engine/ui/slider.h"
#include "engine/ref_visitor.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"

namespace eng {

void Slider::setValue(float v) {
  // clamp would let NaN through; an infinity also becomes 0 here, not 1.
  if (!std::isfinite(v)) v = 0;
  v = std::clamp(v, 0.0f, 1.0f);
  // With 4 steps, 0.6 gives round(2.4) / 4 = 0.5.
  if (steps > 0) v = std::round(v * static_cast<float>(steps)) / static_cast<float>(steps);
  value_ = v;
  place();
}

float Slider::valueAt(glm::vec2 screen) const {
  auto* rt = gameObject()->getComponent<RectTransform>();
  if (!rt) return value_;
  Rect r = rt->screenRect();
  if (r.size.x <= 0) return value_;
  return std::clamp((screen.x - r.min.x) / r.size.x, 0.0f, 1.0f);
}

void Slider::follow(glm::vec2 screen) {
  float before = value_;
  setValue(valueAt(screen));
  if (value_ != before && onValueChanged) {
    auto handler = onValueChanged;  // the handler may destroy the slider
    handler(value_);
  }
}

void Slider::pointerDown(glm::vec2 screen) {
  if (!interactable) return;
  dragging_ = true;
  follow(screen);
}

void Slider::pointerDrag(glm::vec2 screen) {
  if (!interactable || !dragging_) return;
  follow(screen);
}

void Slider::pointerUp(glm::vec2 screen) {
  if (!interactable || !dragging_) return;
  dragging_ = false;
  // follow may run a handler that destroys this slider, so onRelease is reached through the Ref.
  Ref<Slider> self(this);
  follow(screen);
  if (Slider* s = self.get(); s && s->onRelease) {
    auto handler = s->onRelease;
    handler(s->value_);
  }
}

void Slider::place() {
  if (GameObject* f = fill.get())
    if (auto* rt = f->getComponent<RectTransform>()) {
      rt->anchor({0, 0}, {value_, 1});
      rt->sizeDelta = {0, 0};
      rt->pivotAt({0, 0.5f}).at({0, 0});
    }
  if (GameObject* k = knob.get())
    if (auto* rt = k->getComponent<RectTransform>()) rt->anchorPoint({value_, 0.5f}).at({0, 0});
}

void Slider::start() { place(); }

void Slider::refs(RefVisitor& v) {
  v("fill", fill);
  v("knob", knob);
}

}  // namespace eng
