/*
 * Each frame this sets one object's active flag to the opposite of the other's, provided both
 * references are set.
 */
#include "ui/show_while_hidden.h"

#include "engine/clone_map.h"
#include "engine/ref_visitor.h"

namespace corridors {

void ShowWhileHidden::update() {
  if (watched && target) target->setActive(!watched->activeSelf());
}

void ShowWhileHidden::refs(eng::RefVisitor& v) {
  v("watched", watched);
  v("target", target);
}

}  // namespace corridors
