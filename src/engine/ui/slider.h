#pragma once
// A horizontal slider: a press anywhere on its rectangle puts the value under the
// finger (or mouse), dragging follows it, release commits. Value 0..1, optionally in
// whole steps. The fill and the knob are children it moves; either may be unset.
#include <functional>

#include <glm/glm.hpp>

#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {

class GameObject;

class Slider : public ComponentT<Slider> {
 public:
  Slider() { role_ = ComponentRole::Slider; }
  bool interactable = true;
  int steps = 0;  // > 0: the value snaps to multiples of 1 / steps
  // Every change of the value by the pointer, while it moves.
  std::function<void(float)> onValueChanged;
  // The value when the pointer lets go (also when it did not change).
  std::function<void(float)> onRelease;
  Ref<GameObject> fill;  // stretched from the left edge to the value
  Ref<GameObject> knob;  // centred on the value

  float value() const { return value_; }
  // Clamped and snapped; moves the fill and the knob; calls no handler.
  void setValue(float v);
  bool dragging() const { return dragging_; }

  // Pointer events in screen pixels (the UI system calls these).
  void pointerDown(glm::vec2 screen);
  void pointerDrag(glm::vec2 screen);
  void pointerUp(glm::vec2 screen);

  // The value a screen point stands for: 0 at the left end of the track, 1 at the right.
  float valueAt(glm::vec2 screen) const;

  void start() override;
  void refs(RefVisitor& v);

 private:
  void follow(glm::vec2 screen);
  void place();
  float value_ = 0;
  bool dragging_ = false;
};

}  // namespace eng
