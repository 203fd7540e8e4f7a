/*
 * Runs coroutines against the frame clock. A co_await writes what it waits for onto the routine in
 * g_current; runFrame and runEndOfFrame later test that record and resume the routine. Stop calls
 * mark a routine, and its coroutine frame is destroyed only while it is suspended, by sweep or by
 * resume. The clock has to be set before a frame's updates start routines, since their waits count
 * from it.
 */
#include "engine/routine.h"

#include <algorithm>
#include <limits>

#include "engine/component.h"
#include "engine/log.h"

namespace eng {
namespace {
// The routine being resumed; awaitables record their wait on it.
RoutineState* g_current = nullptr;
double g_time = 0;
long long g_frame = 0;
}  // namespace

// The exception ends here: the coroutine goes on to its final suspend, so resume cleans it up like
// one that returned.
void Routine::promise_type::unhandled_exception() noexcept { logError("routine ended by an exception"); }

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = nullptr;
  }
  return *this;
}
Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool RoutineHandle::done() const { return !state_ || state_->finished; }
void RoutineHandle::stop() {
  // Only a mark: done() stays false until a sweep destroys the suspended routine. One that stops
  // itself runs on to its next suspension.
  if (state_ && !state_->finished) state_->stopRequested = true;
}
void RoutineHandle::await_suspend(co::coroutine_handle<>) noexcept {
  if (g_current) {
    g_current->wait = WaitKind::Routine;
    g_current->awaited = state_;
  }
}

void WaitSeconds::await_suspend(co::coroutine_handle<>) const noexcept {
  if (g_current) {
    g_current->wait = WaitKind::Seconds;
    // Started at time 10, a wait of 0.5 is due at 10.5.
    g_current->resumeAt = g_time + seconds;
  }
}
void NextFrame::await_suspend(co::coroutine_handle<>) const noexcept {
  if (g_current) {
    g_current->wait = WaitKind::NextFrame;
    // Suspended in frame 7, the routine is due once runFrame gets frame 8, so not in the routine
    // phase of the same frame.
    g_current->frame = g_frame;
  }
}
void EndOfFrame::await_suspend(co::coroutine_handle<>) const noexcept {
  if (g_current) {
    g_current->wait = WaitKind::EndOfFrame;
    g_current->frame = g_frame;
  }
}
void WaitUntil::await_suspend(co::coroutine_handle<>) const noexcept {
  if (g_current) {
    g_current->wait = WaitKind::Until;
    g_current->until = pred;
  }
}

// The clock variables outlive a scheduler, so a new one resets them.
RoutineScheduler::RoutineScheduler() { setClock(0, 0); }
RoutineScheduler::~RoutineScheduler() { stopEverything(); }

RoutineHandle RoutineScheduler::start(Component* owner, Routine routine) {
  auto s = std::make_shared<RoutineState>();
  // Takes the coroutine over; otherwise the destructor of `routine` would destroy it on return.
  s->handle = routine.release();
  if (!s->handle) {
    s->finished = true;
    return RoutineHandle(s);
  }
  if (owner) {
    s->owner = owner->weak_from_this();
    s->ownerKey = owner;
  }
  // A started routine runs at once up to its first wait.
  resume(s);
  if (!s->finished) {
    // Kept apart during a pass so that its loop does not reach routines started within it.
    if (iterating_)
      pending_.push_back(s);
    else
      routines_.push_back(s);
  }
  return RoutineHandle(s);
}

void RoutineScheduler::resume(const std::shared_ptr<RoutineState>& s) {
  if (s->finished) return;
  // A routine may start another while it runs, so calls nest. Restoring the outer one makes its
  // next co_await record on itself again.
  RoutineState* outer = g_current;
  g_current = s.get();
  s->wait = WaitKind::None;
  s->running = true;
  s->handle.resume();
  s->running = false;
  g_current = outer;
  // A stop asked for while the routine ran takes effect here, now that it is suspended.
  if (s->handle.done() || s->stopRequested) {
    s->handle.destroy();
    s->handle = nullptr;
    s->finished = true;
  }
}

void RoutineScheduler::stopAll(const Component* owner) {
  auto stop = [&](auto& list) {
    for (auto& s : list)
      if (s->ownerKey == owner) s->stopRequested = true;
  };
  stop(routines_);
  stop(pending_);
  sweep();
}

void RoutineScheduler::stopAllOfOwners(const std::vector<const Component*>& owners) {
  if (owners.empty()) return;
  auto stop = [&](auto& list) {
    for (auto& s : list)
      if (std::find(owners.begin(), owners.end(), s->ownerKey) != owners.end()) s->stopRequested = true;
  };
  stop(routines_);
  stop(pending_);
  sweep();
}

void RoutineScheduler::stopEverything() {
  for (auto* list : {&routines_, &pending_})
    for (auto& s : *list) s->stopRequested = true;
  sweep();
}

// Destroys the frames of stopped routines that are not on the call stack.
void RoutineScheduler::sweep() {
  auto finish = [](std::shared_ptr<RoutineState>& s) {
    // A running routine is left to resume, which destroys it once control comes back.
    if (s->stopRequested && !s->running && !s->finished) {
      if (s->handle) s->handle.destroy();
      s->handle = nullptr;
      s->finished = true;
    }
    return s->finished && !s->running;
  };
  // Erasing during a pass would shift the elements under the loop's index, so entries are finished
  // now and removed by the sweep after the pass.
  if (iterating_) {
    for (auto& s : routines_) finish(s);
    for (auto& s : pending_) finish(s);
    return;
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), finish), routines_.end());
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(), finish), pending_.end());
}

void RoutineScheduler::setClock(double time, long long frame) {
  time_ = g_time = time;
  frame_ = g_frame = frame;
}

void RoutineScheduler::runFrame(double time, long long frame) {
  time_ = g_time = time;
  frame_ = g_frame = frame;
  iterating_ = true;
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    // A copy, so the state outlives anything the routine does to the list.
    auto s = routines_[i];
    if (s->finished || s->stopRequested) continue;
    if (s->owner.expired()) {
      s->stopRequested = true;
      continue;
    }
    bool ready = false;
    switch (s->wait) {
      case WaitKind::None: ready = true; break;
      // The small slack keeps rounding in the sum from costing a whole frame.
      case WaitKind::Seconds: ready = time + 1e-9 >= s->resumeAt; break;
      case WaitKind::NextFrame: ready = frame > s->frame; break;
      case WaitKind::EndOfFrame: ready = false; break;
      // List order counts: an awaited routine that ends earlier in this pass frees its waiter in
      // the same pass, one later in the list only in the next.
      case WaitKind::Routine: ready = !s->awaited || s->awaited->finished; break;
      case WaitKind::Until: ready = !s->until || s->until(); break;
    }
    if (ready) {
      // Cleared before resuming, because the routine may record a new wait on the same state.
      s->awaited.reset();
      s->until = nullptr;
      resume(s);
    }
  }
  // Reset before sweep, which erases entries only outside a pass.
  iterating_ = false;
  routines_.insert(routines_.end(), pending_.begin(), pending_.end());
  pending_.clear();
  sweep();
}

double RoutineScheduler::secondsToNextDue(double time) const {
  double next = std::numeric_limits<double>::infinity();
  for (const auto* list : {&routines_, &pending_})
    for (const auto& s : *list) {
      if (s->finished || s->stopRequested) continue;
      switch (s->wait) {
        // At time 10, waits due at 10.5 and 12 give 0.5; an overdue one gives 0.
        case WaitKind::Seconds: next = std::min(next, std::max(0.0, s->resumeAt - time)); break;
        case WaitKind::Routine:
          if (!s->awaited || s->awaited->finished) return 0;
          break;
        case WaitKind::Until: break;
        case WaitKind::None:
        case WaitKind::NextFrame:
        case WaitKind::EndOfFrame: return 0;
      }
    }
  return next;
}

void RoutineScheduler::runEndOfFrame(double time, long long frame) {
  g_time = time;
  g_frame = frame;
  iterating_ = true;
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    auto s = routines_[i];
    // A routine that awaits EndOfFrame again from here has already been passed by the index, so it
    // resumes at the next frame's end.
    if (s->finished || s->stopRequested || s->wait != WaitKind::EndOfFrame) continue;
    if (s->owner.expired()) {
      s->stopRequested = true;
      continue;
    }
    resume(s);
  }
  iterating_ = false;
  routines_.insert(routines_.end(), pending_.begin(), pending_.end());
  pending_.clear();
  sweep();
}

}  // namespace eng
