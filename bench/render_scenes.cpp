// Rendered frames of the real scenes in a 720 x 1280 window (bench/run prints them):
// step, draw and present, as a scripted run in the window does it, with the swap
// interval off (a driver that honours it would clamp the figure to the display) and
// every frame drawn (a still frame would otherwise be skipped). Adverts are on, as a
// player who has answered the consent question sees them: the menu has its banner.
// - BM_RenderedFrame/0: the menu; /1: Hard level 1 while the player walks. 600 frames
//   each, reported as median, 99th percentile and spread (frame_samples.h), of the wall
//   time and (cpu_*) of the process's CPU time over all its threads.
// Needs a display; bench/run starts Xvfb: xvfb-run -a -s '-screen 0 720x1280x24'.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "../tests/support/fresh_game.h"
#include "app/drivers.h"
#include "assets/bundled_font.h"
#include "bench_game.h"
#include "engine/config.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/settings_store.h"
#include "engine/ui/font.h"
#include "frame_samples.h"
#include "game/config_schema.h"
#include "game/score_control.h"
#include "player/player.h"
#include "scenes/scene_registry.h"

using namespace corridors;

namespace {

corridors::WindowDriver* g_window = nullptr;
constexpr int kFrames = 600;

void BM_RenderedFrame(benchmark::State& state) {
  const bool play = state.range(0) == 1;
  eng::Engine& e = eng::Engine::get();
  freshScore();
  if (play)
    openPlaySceneDirect(2, 1);
  else
    e.loadSceneNow("Menu");
  // Warm up: uploads, shader compiles, the start sequence.
  for (int i = 0; i < 300; ++i) g_window->frame();
  static const eng::Key keys[] = {eng::Key::D, eng::Key::S, eng::Key::W, eng::Key::A};
  int next = 0;
  bench::FrameSamples samples(kFrames), cpu(kFrames);
  for (auto _ : state) {
    if (play && Player::instance && Player::instance->isCanmove) eng::input().keyDown(keys[next++ % 4]);
    e.requestRedraw();
    const double c0 = bench::processCpuMs();
    const double ms = samples.time([] { g_window->frame(); });
    cpu.add(bench::processCpuMs() - c0);
    state.SetIterationTime(ms / 1000.0);
  }
  samples.report(state);
  cpu.report(state, "cpu_");
}
BENCHMARK(BM_RenderedFrame)
    ->ArgName("play")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    std::printf("bench_render_scenes: skipped, it needs a DISPLAY (xvfb-run -a -s '-screen 0 720x1280x24' ...)\n");
    return 0;
  }
  setUpBenchGame({"ads.consent_region=other"});
  registerGameScenes();
  corridors::WindowDriver window;
  if (!openBenchWindow(window, "bench_render_scenes")) return 1;
  g_window = &window;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  eng::Engine::destroy();
  return 0;
}
