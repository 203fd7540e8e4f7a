#pragma once
// Timed routines: C++20 coroutines started on a component and resumed by the
// engine after the updates of each frame (or at the frame's end).
//
//   eng::Routine Foo::blink() {
//     co_await eng::WaitSeconds{0.5f};
//     co_await eng::NextFrame{};
//     co_await eng::EndOfFrame{};
//     co_await startRoutine(other());   // wait for another routine to end
//   }
// See WaitUntil for a g++ 12 pitfall with lambdas in co_await expressions.
#include <functional>
#include <memory>
#include <vector>

#include "engine/coroutine.h"

namespace eng {

class Component;
struct RoutineState;

class Routine {
 public:
  struct promise_type {
    promise_type() noexcept {}  // g++ 12: an aggregate promise is wrongly built from the arguments
    Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };
  using Handle = co::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  Handle release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  Handle handle_ = nullptr;
};

// A started routine. Awaiting it waits until it has ended (or was stopped).
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool done() const;
  void stop();
  bool await_ready() const noexcept { return done(); }
  void await_suspend(co::coroutine_handle<>) noexcept;
  void await_resume() const noexcept {}

 private:
  std::shared_ptr<RoutineState> state_;
};

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Routine, Until };

struct RoutineState {
  Routine::Handle handle = nullptr;
  std::weak_ptr<Component> owner;
  const Component* ownerKey = nullptr;  // for stopAllRoutines lookups after the owner is gone
  WaitKind wait = WaitKind::None;
  double resumeAt = 0;                    // Seconds: engine time at which to resume
  long long frame = 0;                    // NextFrame: the frame that suspended
  std::shared_ptr<RoutineState> awaited;  // Routine
  std::function<bool()> until;            // Until
  bool running = false;
  bool finished = false;
  bool stopRequested = false;
};

struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(co::coroutine_handle<>) const noexcept;
  void await_resume() const noexcept {}
};
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(co::coroutine_handle<>) const noexcept;
  void await_resume() const noexcept {}
};
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(co::coroutine_handle<>) const noexcept;
  void await_resume() const noexcept {}
};
// Resumes in the routine phase of the first frame in which pred() holds (checked once per frame).
// g++ 12 destroys a temporary lambda inside a co_await expression twice: name the
// predicate first when it captures anything with a destructor (a shared_ptr, a string):
//   auto finished = [req] { return req->done(); };
//   co_await eng::WaitUntil(finished);
// A still game checks the condition only when it steps (eng::Engine::stillFor): a
// predicate that knows when it will hold says so with Engine::wakeBy.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
  std::function<bool()> pred;
  bool await_ready() const { return pred(); }
  void await_suspend(co::coroutine_handle<>) const noexcept;
  void await_resume() const noexcept {}
};

// Runs all routines; owned by the engine context.
class RoutineScheduler {
 public:
  RoutineScheduler();  // starts the clock at time 0, frame 0
  ~RoutineScheduler();
  RoutineHandle start(Component* owner, Routine routine);
  void stopAll(const Component* owner);
  void stopAllOfOwners(const std::vector<const Component*>& owners);
  void stopEverything();
  // Sets the frame clock at the start of a frame so waits started in updates count from it.
  void setClock(double time, long long frame);
  // After the updates: resume routines waiting for time, the next frame, another routine or a condition.
  void runFrame(double time, long long frame);
  // End-of-frame phase.
  void runEndOfFrame(double time, long long frame);
  std::size_t count() const { return routines_.size() + pending_.size(); }
  // Seconds from `time` until a routine must resume: 0 when one waits for a frame, the
  // first wait for time when all wait for time, another routine or a condition (a
  // condition is checked whenever a frame steps); infinity when none is due.
  double secondsToNextDue(double time) const;

 private:
  void resume(const std::shared_ptr<RoutineState>& s);
  void sweep();
  std::vector<std::shared_ptr<RoutineState>> routines_;
  std::vector<std::shared_ptr<RoutineState>> pending_;  // started while iterating
  bool iterating_ = false;
  double time_ = 0;
  long long frame_ = 0;
};

}  // namespace eng
