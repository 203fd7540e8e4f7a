#include "game/platform.h"

void Platform::remapReferences(const eng::CloneMap& m) {
  m.remap(posCameraBegin);
  m.remap(posCameraEnd);
  m.remap(posPlayerBegin);
}
