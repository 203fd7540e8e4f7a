#pragma once
// Keeps a window's frames to the display's rate where the swap does not wait for the
// display (or nothing was presented): after each frame, how long to sleep until the next.
namespace corridors {

class FramePacer {
 public:
  explicit FramePacer(double hz);
  // Seconds to sleep, given the time a frame ended. Deadlines step by one period; a late
  // frame moves them on from now, so a stall is never followed by a burst.
  double delayAfterFrame(double now);
  // The swap waited for the display: count the next period from now.
  void restart(double now) { next_ = now; }
  double period() const { return period_; }

 private:
  double period_;
  double next_ = -1;
};

}  // namespace corridors
