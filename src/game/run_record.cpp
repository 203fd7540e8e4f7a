/*
 * Collects an attempt's steps with their frame numbers, appending each in the order it arrives
 * until the run is finished.
 */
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

void RunRecorder::add(RunAction action, Phase phase) {
  if (finished_) return;
  // With frame_ at 41, an Update step is stamped 41, while BeforeTick and WalkEnd steps are
  // stamped 42.
  const int frame = frame_ + (phase == Phase::Update ? 0 : 1);
  const bool walk = static_cast<int>(action) <= static_cast<int>(RunAction::Undo);
  if (walk && !walked_ && phase == Phase::BeforeTick) record_.steps.push_back({frame, RunAction::Early});
  walked_ = walked_ || walk;
  record_.steps.push_back({frame, action});
}

}  // namespace corridors
