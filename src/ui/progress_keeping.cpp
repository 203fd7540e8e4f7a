/*
 * Holds the one shared set of hooks, created on first call.
 */
#include "ui/progress_keeping.h"

namespace corridors {

ProgressKeeping& progressKeeping() {
  static ProgressKeeping k;
  return k;
}

}  // namespace corridors
