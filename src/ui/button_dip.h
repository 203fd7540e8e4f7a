#pragma once
// A menu button dips slightly while held.
#include "engine/component.h"

namespace corridors {

class ButtonDip : public eng::ComponentT<ButtonDip> {
 public:
  // Every frame, after the frame's pointer events.
  void update() override;
};

}  // namespace corridors
