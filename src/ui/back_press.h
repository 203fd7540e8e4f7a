#pragma once
// "Back" as every screen reads it: Escape (a phone's back button sends it too) or a
// controller's B.
#include "engine/engine.h"
#include "engine/input.h"

namespace corridors {

inline bool backPressed() {
  const eng::Input& in = eng::input();
  return in.getKeyDown(eng::Key::Escape) || in.getPadDown(eng::PadButton::B);
}

}  // namespace corridors
