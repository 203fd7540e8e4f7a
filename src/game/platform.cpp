/*
 * Runs each anchor reference through the clone map; a new anchor needs its own line.
 */
#include "game/platform.h"

namespace corridors {

void Platform::remapReferences(const eng::CloneMap& m) {
  m.remap(posCameraBegin);
  m.remap(posCameraEnd);
  m.remap(posPlayerBegin);
}

}  // namespace corridors
