#pragma once
// Keeps the joystick where the player's settings want it: in the lower corner of the
// chosen side, or hidden (swipes and keys only). Lives on an object that stays active,
// since a hidden joystick cannot run its own updates.
#include "controls/joystick_builder.h"
#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"

namespace corridors {

class TJoyStick;

class JoystickPlacement : public eng::ComponentT<JoystickPlacement> {
 public:
  eng::Ref<TJoyStick> joystick;
  eng::Ref<eng::GameObject> sample;  // the read-out follows the side; its own flag shows it

  // Corner and visibility now.
  void apply(JoystickSide side, bool shown);

  // start: before the first update. update: every frame; either applies a changed setting.
  void start() override;
  void update() override;
  void refs(eng::RefVisitor& v);

 private:
  void applySettings();
  int appliedRevision_ = -1;
};

// Moves an object placed by the joystick builder into the other lower corner (or keeps it).
void mirrorIntoCorner(eng::GameObject* o, JoystickSide side);

}  // namespace corridors
