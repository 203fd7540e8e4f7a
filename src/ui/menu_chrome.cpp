/*
 * Sets the bar's y each frame from the banner's height on this object's canvas: a height of 100
 * with the default gap gives 124, none gives 32.
 */
#include "ui/menu_chrome.h"

#include "engine/clone_map.h"
#include "engine/ref_visitor.h"
#include "engine/ui/rect_transform.h"

namespace corridors {

void MenuChrome::update() {
  auto* canvas = gameObject()->getComponent<eng::Canvas>();
  if (eng::GameObject* b = bar.get(); b && canvas) {
    const float banner = ads ? ads->bannerHeight(*canvas) : 0.0f;
    b->transform().localPosition.y = banner > 0 ? banner + gap : 32.0f;
  }
}

void MenuChrome::refs(eng::RefVisitor& v) { v("bar", bar); }

}  // namespace corridors
