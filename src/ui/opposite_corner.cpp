/*
 * Puts anchor, pivot and inward margin on the side the joystick is not using; a joystick unset or
 * without a rect counts as left, giving the right corner.
 */
#include "ui/opposite_corner.h"

#include "engine/ui/rect_transform.h"

namespace corridors {

void OppositeCorner::place() {
  auto* own = gameObject()->getComponent<eng::RectTransform>();
  eng::GameObject* j = joystick.get();
  auto* stick = j ? j->getComponent<eng::RectTransform>() : nullptr;
  if (!own) return;
  const bool joystickRight = stick && stick->anchorMin.x > 0.5f;
  const float x = joystickRight ? 0.0f : 1.0f;
  own->anchorPoint({x, 0.0f}).pivotAt({x, 0.0f}).at({joystickRight ? margin : -margin, margin});
}

}  // namespace corridors
