#pragma once
// The click handlers of the scene that runs: its ButtonControl, as the builder made it.
// Without one (a bare world) a fresh one with no targets, so a handler only clicks.
#include "engine/engine.h"
#include "engine/game_object.h"
#include "flow/button_control.h"

inline corridors::ButtonControl& sceneButtons() {
  for (const auto& o : eng::world().objects())
    if (!o->isDestroyed())
      if (auto* b = o->getComponent<corridors::ButtonControl>()) return *b;
  return *eng::GameObject::create("ButtonControl")->addComponent<corridors::ButtonControl>();
}
