#pragma once
// The frames of a game played live (not scripted): measured frame times (at most 0.1 s
// each), paced to the display's rate where the swap does not wait for it. While nothing
// moves (eng::Engine::stillFor) no frame steps at all: the loop waits on the platform for
// input until the next routine is due, at most kStillPoll so that components' updates and
// routines' conditions still see the time pass. A wait the loop chose counts in full in
// the next frame's time, so the game's clock keeps to the real one and timers fire on time.
#include "app/frame_pacer.h"
#include "app/game_run.h"
#include "app/start_marks.h"
#include "engine/platform.h"

namespace corridors {

// The clock the loop reads and sleeps on.
class LoopClock {
 public:
  virtual ~LoopClock() = default;
  virtual double now() = 0;  // seconds, monotonic
  virtual void sleep(double seconds) = 0;
};

struct FrameLoopOptions {
  double hz = 60;           // the display's refresh rate
  bool swapWaits = false;   // the swap waits for the display: it paces drawn frames
  int statsEvery = 0;       // debug.frame_stats: seconds between `frames:` lines (0: none)
  bool startStats = false;  // debug.start_stats: log the start's two marks
};

class FrameLoop {
 public:
  static constexpr double kStillPoll = 0.1;

  FrameLoop(GameRun& run, eng::Platform& platform, LoopClock& clock, FrameLoopOptions options);
  // One frame and the wait after it. False once the run is over (the window closed).
  bool turn();

 private:
  void stats(double end);

  GameRun& run_;
  eng::Platform& platform_;
  LoopClock& clock_;
  FrameLoopOptions options_;
  FramePacer pacer_;
  StartMarks marks_;
  double last_;
  double chosenWait_ = 0;  // the still wait after the last frame, seconds
  double statsFrom_, longest_ = 0;
  long long steppedFrom_, drawnFrom_;
};

}  // namespace corridors
