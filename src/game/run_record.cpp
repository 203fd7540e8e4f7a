#include "game/run_record.h"

#include "engine/context_slots.h"

namespace corridors {

RunRecorder& RunRecorder::current() { return eng::contextSlots().get<RunRecorder>(); }

void RunRecorder::begin() { *this = RunRecorder(); }

void RunRecorder::tick(bool paused) {
  ++frame_;
  if (paused != paused_ && !finished_) add(paused ? RunAction::Pause : RunAction::Resume);
  paused_ = paused;
}

void RunRecorder::add(RunAction action, bool afterFrame) {
  if (finished_) return;
  record_.steps.push_back({frame_ + (afterFrame ? 1 : 0), action});
}

}  // namespace corridors
