#include "app/frame_loop.h"

#include <algorithm>
#include <cstdio>

#include "engine/engine.h"
#include "engine/log.h"

namespace corridors {

FrameLoop::FrameLoop(GameRun& run, eng::Platform& platform, LoopClock& clock, FrameLoopOptions options)
    : run_(run),
      platform_(platform),
      clock_(clock),
      options_(options),
      pacer_(options.hz),
      last_(clock.now()),
      statsFrom_(last_),
      steppedFrom_(eng::time().frame),
      drawnFrom_(eng::Engine::get().framesDrawn()) {}

bool FrameLoop::turn() {
  const double now = clock_.now();
  const double gap = now - last_, chosen = std::min(chosenWait_, gap);
  // Only a gap the loop did not choose (a debugger pause, a return from the background)
  // is clamped.
  const float dt = static_cast<float>(GameRun::clampFrameSeconds(gap - chosen) + chosen);
  last_ = now;
  chosenWait_ = 0;
  if (!run_.frame(dt)) return false;
  const double end = clock_.now();
  longest_ = std::max(longest_, end - now);
  eng::Engine& e = eng::Engine::get();
  if (options_.startStats) {
    const StartMarks::Mark mark = marks_.frame(e.drewFrame(), end);
    if (mark == StartMarks::Mark::First) eng::logInfo("start: first frame presented");
    if (mark == StartMarks::Mark::Complete) {
      char line[96];
      std::snprintf(line, sizeof line, "start: complete frame presented %.1f ms after the first",
                    (marks_.complete() - marks_.first()) * 1000.0);
      eng::logInfo(line);
    }
  }
  const double still = e.stillFor();
  if (still > pacer_.period()) {
    // Counted from this frame's start, as the next frame's time will be; a hair over, so
    // a routine due at the end of the wait is due when it ends.
    const double wait = now + std::min(still, kStillPoll) + 1e-6 - end;
    if (wait > 0 && !platform_.waitForInput(wait)) clock_.sleep(wait);
    const double woke = clock_.now();
    chosenWait_ = std::max(0.0, woke - end);
    pacer_.restart(woke);
  } else if (e.drewFrame() && options_.swapWaits) {
    pacer_.restart(end);
  } else {
    const double wait = pacer_.delayAfterFrame(end);
    if (wait > 0) clock_.sleep(wait);
  }
  stats(end);
  return true;
}

void FrameLoop::stats(double end) {
  if (options_.statsEvery <= 0 || end - statsFrom_ < options_.statsEvery) return;
  const long long stepped = eng::time().frame, drawn = eng::Engine::get().framesDrawn();
  char line[160];
  std::snprintf(line, sizeof line, "frames: %lld stepped, %lld drawn in %.1f s, longest %.1f ms",
                stepped - steppedFrom_, drawn - drawnFrom_, end - statsFrom_, longest_ * 1000.0);
  eng::logInfo(line);
  statsFrom_ = end;
  steppedFrom_ = stepped;
  drawnFrom_ = drawn;
  longest_ = 0;
}

}  // namespace corridors
