// The play scene headless on the largest maze (Hard, 25 x 22) while the player walks:
// the frame step alone, and with the draw list a renderer would receive; and the frame
// that rebuilds the level (Space). Each against a 60 Hz frame (16.7 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "../tests/support/fresh_game.h"
#include "engine/config.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/render_frame.h"
#include "engine/settings_store.h"
#include "game/config_schema.h"
#include "game/score_control.h"
#include "player/player.h"
#include "scenes/scene_registry.h"

using namespace corridors;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr double kFrameMicros = 1e6 / 60.0;

struct PlayScene {
  PlayScene() {
    freshGame();
    registerGameScenes();
    openPlaySceneDirect(2, 1);
    for (int i = 0; i < 300 && !(Player::instance && Player::instance->isCanmove); ++i) eng::Engine::get().step(kDt);
  }
  ~PlayScene() { eng::Engine::destroy(); }
  // Keeps the player moving: a new direction whenever it stands still.
  void keepWalking() {
    static const eng::Key keys[] = {eng::Key::D, eng::Key::S, eng::Key::A, eng::Key::W};
    if (Player::instance && Player::instance->isCanmove) eng::input().keyDown(keys[next_++ % 4]);
  }
  int next_ = 0;
};

// Plain figures beside the table's: microseconds per frame and its share of a 60 Hz frame.
void report(benchmark::State& state, std::chrono::steady_clock::duration spent) {
  const double micros =
      std::chrono::duration<double, std::micro>(spent).count() / static_cast<double>(state.iterations());
  state.counters["us_per_frame"] = micros;
  state.counters["frame_pct"] = 100.0 * micros / kFrameMicros;
}

void BM_PlaySceneWalkingFrame(benchmark::State& state) {
  eng::LogSink previous = eng::setLogSink([](eng::LogLevel, const std::string&) {});
  {
    PlayScene scene;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
      scene.keepWalking();
      eng::Engine::get().step(kDt);
    }
    report(state, std::chrono::steady_clock::now() - t0);
  }
  eng::setLogSink(previous);
}
BENCHMARK(BM_PlaySceneWalkingFrame)->Unit(benchmark::kMicrosecond);

void BM_PlaySceneWalkingFrameWithDrawList(benchmark::State& state) {
  eng::LogSink previous = eng::setLogSink([](eng::LogLevel, const std::string&) {});
  {
    PlayScene scene;
    std::size_t items = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
      scene.keepWalking();
      eng::Engine::get().step(kDt);
      eng::RenderFrame frame;
      eng::Engine::get().gatherFrame(frame);
      items = frame.cameras.empty() ? 0 : frame.cameras[0].items.size();
      benchmark::DoNotOptimize(items);
    }
    state.counters["draw_items"] = static_cast<double>(items);
    report(state, std::chrono::steady_clock::now() - t0);
  }
  eng::setLogSink(previous);
}
BENCHMARK(BM_PlaySceneWalkingFrameWithDrawList)->Unit(benchmark::kMicrosecond);

// Space: tear the level down and build it again, in one frame, plus the frame that
// sweeps the old one.
void BM_PlaySceneRestart(benchmark::State& state) {
  eng::LogSink previous = eng::setLogSink([](eng::LogLevel, const std::string&) {});
  {
    PlayScene scene;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
      eng::input().keyDown(eng::Key::Space);
      eng::Engine::get().step(kDt);
      eng::Engine::get().step(kDt);
    }
    report(state, std::chrono::steady_clock::now() - t0);
  }
  eng::setLogSink(previous);
}
BENCHMARK(BM_PlaySceneRestart)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
