#pragma once
// Keeps a play-panel control in the lower corner away from the joystick, whichever side
// the joystick is on (and if that changes while playing).
#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ref_visitor.h"

namespace corridors {

class OppositeCorner : public eng::ComponentT<OppositeCorner> {
 public:
  eng::Ref<eng::GameObject> joystick;  // its rect is anchored in the corner it uses
  float margin = 32.0f;                // canvas units from the screen's edges

  // Into the corner at once (set-up code calls it once the joystick is set).
  void place();
  // Every frame: follow the joystick's side.
  void update() override { place(); }
  void refs(eng::RefVisitor& v) { v("joystick", joystick); }
};

}  // namespace corridors
