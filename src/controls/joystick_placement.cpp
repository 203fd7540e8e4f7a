/*
 * Compares a stored settings revision with the current one every frame and, on a change, moves the
 * joystick and its read-out to the chosen corner, shows or hides the touch area and recomputes the
 * centre if it moved.
 */
#include "controls/joystick_placement.h"

#include <cmath>

#include "controls/t_joy_stick.h"
#include "engine/ref_visitor.h"
#include "engine/ui/rect_transform.h"
#include "game/player_settings.h"

namespace corridors {

// The absolute value makes repeats harmless: x = 120 becomes -120 on the right, stays so when
// applied again, and returns to 120 on the left.
void mirrorIntoCorner(eng::GameObject* o, JoystickSide side) {
  auto* rt = o ? o->getComponent<eng::RectTransform>() : nullptr;
  if (!rt) return;
  const bool right = side == JoystickSide::Right;
  rt->anchorPoint({right ? 1.0f : 0.0f, rt->anchorMin.y});
  glm::vec3& p = rt->transform().localPosition;
  p.x = right ? -std::fabs(p.x) : std::fabs(p.x);
}

// The forced release reports POSISTION2 as the pointer, which gives a zero knob offset.
void JoystickPlacement::apply(JoystickSide side, bool shown) {
  TJoyStick* stick = joystick.get();
  if (!stick) return;
  eng::GameObject* area = stick->gameObject();
  // A joystick switched off while held lets go, so the player does not keep walking.
  if (!shown && area->activeSelf() && (!stick->is_not_hold || TJoyStick::IS_USING_TJOYSTICK))
    stick->ButtonUp({0, stick->POSISTION2, {0, 0}});
  const auto* rt = area->getComponent<eng::RectTransform>();
  // Read before mirrorIntoCorner overwrites the anchor; afterwards the old side could not be told.
  const bool moves = rt && (rt->anchorMin.x > 0.5f) != (side == JoystickSide::Right);
  mirrorIntoCorner(area, side);
  mirrorIntoCorner(sample.get(), side);
  area->setActive(shown);
  if (moves && stick->isInit) stick->init();  // the centre moved with it
}

void JoystickPlacement::applySettings() {
  appliedRevision_ = PlayerSettings::revision();
  apply(PlayerSettings::joystickSide(), PlayerSettings::joystickShown());
}

void JoystickPlacement::start() { applySettings(); }

void JoystickPlacement::update() {
  if (appliedRevision_ != PlayerSettings::revision()) applySettings();
}

void JoystickPlacement::refs(eng::RefVisitor& v) {
  v("joystick", joystick);
  v("sample", sample);
}

}  // namespace corridors
