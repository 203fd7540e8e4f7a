// Figures of the game headless (bench/run prints them). Each reports the median, 99th
// percentile and spread of its samples (see frame_samples.h).
// - BM_LevelBuildFrame/MODE: per build, the longest single frame (Space rebuilds level 1
//   of the mode: the frame that tears down and builds, and the two after it, which start
//   the new objects and sweep the old); 600 builds.
// - BM_PlayingFrame: one headless frame while the player walks Hard level 1 without
//   pause; 1,200 frames. Its counter allocs_per_frame counts the heap allocations of those
//   frames.
// - BM_PlayingFrameRecorded: the same, drawn into the headless platform's recording
//   renderer as a scripted headless run draws it (the engine's gathering of each frame
//   included).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>

#include "../tests/support/fresh_game.h"
#include "engine/config.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/settings_store.h"
#include "frame_samples.h"
#include "game/attempt.h"
#include "game/config_schema.h"
#include "game/score_control.h"
#include "platform/headless/recording_renderer.h"
#include "player/animator.h"
#include "player/player.h"
#include "scenes/scene_registry.h"

using namespace corridors;

// Every allocation of this program passes through here and is counted.
std::atomic<long long> g_allocations{0};

void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
// Out of line, so the compiler does not pair this free with the operator new above.
[[gnu::noinline]] void releaseBlock(void* p) noexcept { std::free(p); }
void operator delete(void* p) noexcept { releaseBlock(p); }
void operator delete[](void* p) noexcept { releaseBlock(p); }
void operator delete(void* p, std::size_t) noexcept { releaseBlock(p); }
void operator delete[](void* p, std::size_t) noexcept { releaseBlock(p); }

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct QuietPlayScene {
  explicit QuietPlayScene(int mode) {
    previous = eng::setLogSink([](eng::LogLevel, const std::string&) {});
    freshGame({{"ads.enabled=false"}});
    registerGameScenes();
    openPlaySceneDirect(mode, 1);
    for (int i = 0;
         i < 400 && !(Player::instance && Player::instance->isCanmove && !Player::instance->inStartSequence()); ++i)
      eng::Engine::get().step(kDt);
  }
  ~QuietPlayScene() {
    eng::Engine::destroy();
    eng::setLogSink(previous);
  }
  eng::LogSink previous;
};

double stepSeconds() {
  const auto t0 = std::chrono::steady_clock::now();
  eng::Engine::get().step(kDt);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

constexpr int kBuilds = 600, kWalkingFrames = 1200;

void BM_LevelBuildFrame(benchmark::State& state) {
  QuietPlayScene scene(static_cast<int>(state.range(0)));
  bench::FrameSamples samples(kBuilds);
  for (auto _ : state) {
    eng::input().keyDown(eng::Key::Space);
    double worst = 0;
    for (int f = 0; f < 3; ++f) worst = std::max(worst, stepSeconds());
    state.SetIterationTime(worst);
    samples.add(worst * 1000.0);
  }
  samples.report(state);
}
BENCHMARK(BM_LevelBuildFrame)
    ->ArgName("mode")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(kBuilds)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void playingFrames(benchmark::State& state, eng::Renderer* renderer) {
  QuietPlayScene scene(2);
  eng::Engine::get().setRenderer(renderer);
  static const eng::Key keys[] = {eng::Key::D, eng::Key::S, eng::Key::W, eng::Key::A};
  int next = 0;
  auto walk = [&] {
    Player* p = Player::instance;
    // A new direction whenever the player stands: it walks all the time.
    if (p && p->isCanmove) eng::input().keyDown(keys[next++ % 4]);
    eng::Engine::get().step(kDt);
  };
  // A few seconds first, so every list has grown to its working size.
  for (int i = 0; i < 600; ++i) walk();
  bench::FrameSamples samples(kWalkingFrames);
  long long allocations = 0, frames = 0;
  // A steady frame is one in which nothing new happens: no slide begins and the clock's
  // shown second does not change, in this frame or the one before (the texts follow a
  // frame later). Those frames add an undo entry, a trail tile, a text.
  long long steadyAllocations = 0, steadyFrames = 0;
  bool lastChanged = true;
  for (auto _ : state) {
    const int slides = Attempt::current().slides(), second = Attempt::current().timeMs() / 1000;
    const long long before = g_allocations.load();
    samples.time(walk);
    const long long made = g_allocations.load() - before;
    allocations += made;
    ++frames;
    const bool changed = Attempt::current().slides() != slides || Attempt::current().timeMs() / 1000 != second;
    const bool steady = !changed && !lastChanged;
    lastChanged = changed;
    if (steady) {
      steadyAllocations += made;
      ++steadyFrames;
    }
  }
  samples.report(state);
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
  state.counters["steady_allocs_per_frame"] =
      steadyFrames ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0;
  state.counters["steady_frames"] = static_cast<double>(steadyFrames);
  eng::Engine::get().setRenderer(nullptr);
}

void BM_PlayingFrame(benchmark::State& state) { playingFrames(state, nullptr); }
BENCHMARK(BM_PlayingFrame)->Iterations(kWalkingFrames)->Unit(benchmark::kMillisecond);

void BM_PlayingFrameRecorded(benchmark::State& state) {
  eng::headless::RecordingRenderer recorder;
  playingFrames(state, &recorder);
}
BENCHMARK(BM_PlayingFrameRecorded)->Iterations(kWalkingFrames)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
