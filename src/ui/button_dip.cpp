/*
 * Sets the scale every frame, so the button returns to full size by itself when released or
 * disabled.
 */
#include "ui/button_dip.h"

#include "engine/game_object.h"
#include "engine/ui/widgets.h"

namespace corridors {

void ButtonDip::update() {
  auto* b = gameObject()->getComponent<eng::Button>();
  const float s = b && b->pressed() && b->interactable ? b->pressedScale : 1.0f;
  transform().localScale = glm::vec3(s, s, 1);
}

}  // namespace corridors
