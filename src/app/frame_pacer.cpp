/*
 * Steps a deadline by one period a frame and returns the time left, never negative.
 */
#include "app/frame_pacer.h"

namespace corridors {

// A rate outside 1 to 1000 Hz, or NaN, falls back to 60 Hz.
FramePacer::FramePacer(double hz) : period_(hz >= 1.0 && hz <= 1000.0 ? 1.0 / hz : 1.0 / 60.0) {}

double FramePacer::delayAfterFrame(double now) {
  if (next_ < 0) next_ = now;
  next_ += period_;
  if (next_ < now) next_ = now;
  return next_ - now;
}

}  // namespace corridors
