/*
 * Finds the first drawn frame, then, at the first undrawn one after it, the last frame drawn
 * before.
 */
#include "app/start_marks.h"

namespace corridors {

StartMarks::Mark StartMarks::frame(bool drew, double now) {
  if (complete_ >= 0) return Mark::None;
  if (drew) {
    lastDrawn_ = now;
    if (first_ >= 0) return Mark::None;
    first_ = now;
    return Mark::First;
  }
  if (first_ < 0) return Mark::None;
  // Drawn at 1.0 and 1.2, still at 1.3: complete is 1.2.
  complete_ = lastDrawn_;
  return Mark::Complete;
}

}  // namespace corridors
