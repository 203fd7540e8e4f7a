/*
 * Passes the platform's three anchor references to the visitor, each under its field name.
 */
#include "game/platform.h"

#include "engine/ref_visitor.h"

namespace corridors {

void Platform::refs(eng::RefVisitor& v) {
  v("posCameraBegin", posCameraBegin);
  v("posCameraEnd", posCameraEnd);
  v("posPlayerBegin", posPlayerBegin);
}

}  // namespace corridors
