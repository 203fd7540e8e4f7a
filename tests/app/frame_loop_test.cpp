// The live frame loop on a fake clock: a still game (the idle menu, a paused level) waits
// instead of stepping, its timers still fire on time, its clock keeps to the real one, and
// input ends a wait at once.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/frame_loop.h"
#include "app/game_run.h"
#include "app/start_marks.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "platform/headless/headless_platform.h"

using namespace corridors;

namespace {

class FakeClock : public LoopClock {
 public:
  double t = 100.0;  // not 0: the loop must count from where it starts
  double now() override { return t; }
  void sleep(double seconds) override { t += seconds; }
};

// The headless platform with a wait on the fake clock; a finger can be set to touch down
// at a given time, ending the wait it falls in.
class WaitingPlatform : public eng::headless::HeadlessPlatform {
 public:
  explicit WaitingPlatform(FakeClock& clock) : HeadlessPlatform(""), clock_(clock) {}
  bool waitForInput(double seconds) override {
    waits.push_back(seconds);
    if (touchAt && *touchAt <= clock_.t + seconds) {
      clock_.t = std::max(clock_.t, *touchAt);
      touchQueued_ = true;
      return true;
    }
    clock_.t += seconds;
    return true;
  }
  bool pollEvents(eng::Input& input) override {
    if (key) {
      input.keyDown(*key);
      key.reset();
    }
    if (touchQueued_) {
      input.pointerDown(0, {10, 10});
      touchQueued_ = false;
      touchAt.reset();
    }
    return true;
  }
  std::vector<double> waits;
  std::optional<double> touchAt;
  std::optional<eng::Key> key;  // goes down in the next frame

 private:
  FakeClock& clock_;
  bool touchQueued_ = false;
};

class Timer : public eng::ComponentT<Timer> {
 public:
  std::vector<double> fired;  // the game's time at each firing
  eng::Routine after(float seconds) {
    co_await eng::WaitSeconds{seconds};
    fired.push_back(eng::time().time);
  }
  // A condition that knows when it will hold, as the advert SDK's pump does.
  eng::Routine until(double at) {
    auto due = [at] {
      if (eng::time().time + 1e-9 >= at) return true;
      eng::Engine::get().wakeBy(at);
      return false;
    };
    co_await eng::WaitUntil(due);
    fired.push_back(eng::time().time);
  }
};

class FrameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = eng::setLogSink([](eng::LogLevel, const std::string&) {});
    eng::Engine::reset();
    std::string error;
    ASSERT_TRUE(run.openPlatform(error)) << error;
    timer = eng::GameObject::create("Timer")->addComponent<Timer>();
  }
  void TearDown() override {
    run.end();
    eng::setLogSink(previous_);
  }
  // Turns until the fake clock reaches `until` seconds after the start.
  void runUntil(FrameLoop& loop, double until) {
    while (clock.t < start + until) ASSERT_TRUE(loop.turn());
  }

  FakeClock clock;
  const double start = clock.t;
  WaitingPlatform platform{clock};
  GameRun run{platform};
  Timer* timer = nullptr;
  eng::LogSink previous_;
};

TEST_F(FrameLoopTest, AStillGameWaitsAndItsTimersFireOnTime) {
  FrameLoop loop(run, platform, clock, {});
  timer->startRoutine(timer->after(0.35f));
  timer->startRoutine(timer->after(2.5f));
  timer->startRoutine(timer->until(1.2345));
  runUntil(loop, 4.0);
  const double at = clock.t;
  ASSERT_TRUE(loop.turn());
  ASSERT_EQ(timer->fired.size(), 3u);
  EXPECT_NEAR(timer->fired[0], 0.35, 1e-5);
  EXPECT_NEAR(timer->fired[1], 1.2345, 1e-5);
  EXPECT_NEAR(timer->fired[2], 2.5, 1e-5);
  // The game's clock is the real one, however long the waits were.
  EXPECT_NEAR(eng::time().time, at - start, 1e-5);
  // Far fewer frames than 60 a second: a wait every kStillPoll at most.
  EXPECT_LE(eng::time().frame, 4.0 / FrameLoop::kStillPoll + 5);
  ASSERT_FALSE(platform.waits.empty());
  for (double w : platform.waits) EXPECT_LE(w, FrameLoop::kStillPoll + 1e-5);
}

TEST_F(FrameLoopTest, InputEndsAWaitAndTheGameStepsAtOnce) {
  FrameLoop loop(run, platform, clock, {});
  runUntil(loop, 1.0);
  platform.touchAt = start + 1.234;
  const long long before = eng::time().frame;
  while (platform.touchAt) ASSERT_TRUE(loop.turn());  // the last one reads the touch
  EXPECT_EQ(eng::input().rawTouches().size(), 1u);
  EXPECT_NEAR(eng::time().time, 1.234, 1e-4);
  EXPECT_EQ(eng::Engine::get().stillFor(), 0) << "a finger down keeps the frames coming";
  ASSERT_TRUE(loop.turn());
  EXPECT_GT(eng::time().frame, before);
}

// A level paused with Escape after its walk-in: the breathing and the pulses hold, so the
// level draws nothing more and waits like the idle menu, timers still on time.
TEST(PausedLevelLoop, APausedLevelDrawsNothingAndItsTimersFireOnTime) {
  eng::LogSink previous = eng::setLogSink([](eng::LogLevel, const std::string&) {});
  FakeClock clock;
  WaitingPlatform platform{clock};
  GameRun run{platform};
  RunSetup setup;
  setup.sets = {"ads.enabled=false"};
  setup.mode = 2;
  setup.level = 1;
  std::string error;
  ASSERT_EQ(run.start(setup, error), GameRun::Start::Running) << error;
  FrameLoop loop(run, platform, clock, {});
  const double start = clock.t;
  auto runFor = [&](double seconds) {
    const double until = clock.t + seconds;
    while (clock.t < until) ASSERT_TRUE(loop.turn());
  };
  runFor(4.0);
  const long long playing = eng::time().frame;
  EXPECT_GT(playing, 4.0 * 50) << "the level in play steps every frame";
  platform.key = eng::Key::Escape;
  runFor(1.0);  // the pause panel fades in

  Timer* timer = eng::GameObject::create("Timer")->addComponent<Timer>();
  const double from = eng::time().time;
  timer->startRoutine(timer->after(0.35f));
  timer->startRoutine(timer->until(from + 1.2345));
  timer->startRoutine(timer->after(2.5f));
  const long long stepped = eng::time().frame, drawn = eng::Engine::get().framesDrawn();
  runFor(4.0);
  const double at = clock.t;
  ASSERT_TRUE(loop.turn());
  ASSERT_EQ(timer->fired.size(), 3u);
  EXPECT_NEAR(timer->fired[0] - from, 0.35, 1e-4);
  EXPECT_NEAR(timer->fired[1] - from, 1.2345, 1e-4);
  EXPECT_NEAR(timer->fired[2] - from, 2.5, 1e-4);
  EXPECT_NEAR(eng::time().time, at - start, 1e-3) << "the game's clock is the real one";
  EXPECT_EQ(eng::Engine::get().framesDrawn(), drawn) << "nothing moves under the pause panel";
  EXPECT_LE(eng::time().frame - stepped, 4.0 / FrameLoop::kStillPoll + 5);
  run.end();
  eng::setLogSink(previous);
}

TEST(StartMarks, FirstPresentedThenLastDrawnBeforeTheFirstStillFrame) {
  struct Case {
    std::vector<std::pair<bool, double>> frames;  // drew, ended at
    double first, complete;
  };
  const Case cases[] = {
      {{{false, 1}, {true, 2}, {true, 3}, {true, 4}, {false, 5}, {true, 6}, {false, 7}}, 2, 4},
      {{{true, 1}, {false, 2}}, 1, 1},
      {{{true, 1}, {true, 2}}, 1, -1},  // still fading
      {{{false, 1}, {false, 2}}, -1, -1},
  };
  for (const Case& c : cases) {
    StartMarks m;
    int firsts = 0, completes = 0;
    for (auto [drew, at] : c.frames) {
      const StartMarks::Mark mark = m.frame(drew, at);
      firsts += mark == StartMarks::Mark::First;
      completes += mark == StartMarks::Mark::Complete;
    }
    EXPECT_EQ(m.first(), c.first);
    EXPECT_EQ(m.complete(), c.complete);
    EXPECT_EQ(firsts, c.first >= 0 ? 1 : 0);
    EXPECT_EQ(completes, c.complete >= 0 ? 1 : 0);
  }
}

}  // namespace
