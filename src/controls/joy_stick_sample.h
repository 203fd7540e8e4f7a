#pragma once
// A small read-out of the joystick: its vector and both readings, in three texts.
#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ref_visitor.h"
#include "engine/ui/widgets.h"

namespace corridors {

class JoyStick_sample : public eng::ComponentT<JoyStick_sample> {
 public:
  eng::Ref<eng::UIText> t0, t1, t2;

  // Every frame: reads the joystick's statics only.
  void update() override;
  void refs(eng::RefVisitor& v) {
    v("t0", t0);
    v("t1", t1);
    v("t2", t2);
  }
};

}  // namespace corridors
