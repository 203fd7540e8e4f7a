#include "maze/target_look.h"

#include <cmath>

#include "engine/clone_map.h"
#include "engine/engine.h"
#include "game/player_settings.h"

void TargetLook::update() {
  const bool isStart = transform().position().x < 0.0f;
  if (eng::GameObject* s = startLook.get()) s->setActive(isStart);
  if (eng::GameObject* e = endLook.get()) {
    e->setActive(!isStart);
    if (!isStart && PlayerSettings::reducedMotion()) {
      e->transform().localScale = glm::vec3(1.0f);
    } else if (!isStart) {
      const float phase = static_cast<float>(eng::time().time) * pulseHertz * 6.2831853f;
      e->transform().localScale = glm::vec3(1.0f + pulseScale * std::sin(phase));
    }
  }
}

void TargetLook::remapReferences(const eng::CloneMap& m) {
  m.remap(startLook);
  m.remap(endLook);
}
