#pragma once
// A small read-out of the joystick: its vector and both readings, in three texts.
#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui/widgets.h"

namespace corridors {

class JoyStick_sample : public eng::ComponentT<JoyStick_sample> {
 public:
  eng::Ref<eng::UIText> t0, t1, t2;

  // Every frame: reads the joystick's statics only.
  void update() override;
  void remapReferences(const eng::CloneMap& m) override {
    m.remap(t0);
    m.remap(t1);
    m.remap(t2);
  }
};

}  // namespace corridors
