/*
 * Forwards a component's requests to its owning object or, for routines, to the engine's
 * scheduler, with the component as their owner.
 */
#include "engine/component.h"

#include "engine/engine.h"
#include "engine/game_object.h"

namespace eng {

Transform& Component::transform() const { return owner_->transform(); }

// owner_ starts null, so an unattached component reads as inactive.
bool Component::isActiveAndEnabled() const { return enabled && owner_ && owner_->activeInHierarchy(); }

RoutineHandle Component::startRoutine(Routine routine) {
  return Engine::get().routines().start(this, std::move(routine));
}

void Component::stopAllRoutines() { Engine::get().routines().stopAll(this); }

}  // namespace eng
