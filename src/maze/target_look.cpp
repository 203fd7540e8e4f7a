/*
 * Shows one of two looks by the sign of the object's world x, and scales the exit look along a
 * sine wave.
 */
#include "maze/target_look.h"

#include <cmath>

#include "assets/look_palette.h"
#include "engine/clone_map.h"
#include "engine/engine.h"
#include "engine/ref_visitor.h"
#include "game/play_panels.h"

namespace corridors {

void TargetLook::update() {
  // Paused time is subtracted from the clock below, so the pulse resumes without a jump: after a
  // pause from 10 s to 13 s, the phase still uses 10.
  if (playPaused(panels)) heldFor_ += eng::time().deltaTime;
  const bool isStart = transform().position().x < 0.0f;
  if (eng::GameObject* s = startLook.get()) s->setActive(isStart);
  if (eng::GameObject* e = endLook.get()) {
    e->setActive(!isStart);
    if (!isStart) {
      const float phase = static_cast<float>(eng::time().time - heldFor_) * pulseHertz * 6.2831853f;
      e->transform().localScale = glm::vec3(lookPulsing() ? 1.0f + pulseScale * std::sin(phase) : 1.0f);
    }
  }
}

void TargetLook::refs(eng::RefVisitor& v) {
  v("startLook", startLook);
  v("endLook", endLook);
}

}  // namespace corridors
