/*
 * Each update gives target the opposite of watched's own active flag, provided both references are
 * set.
 */
#include "ui/show_while_hidden.h"

#include "engine/clone_map.h"

namespace corridors {

void ShowWhileHidden::update() {
  if (watched && target) target->setActive(!watched->activeSelf());
}

void ShowWhileHidden::remapReferences(const eng::CloneMap& m) {
  m.remap(watched);
  m.remap(target);
}

}  // namespace corridors
