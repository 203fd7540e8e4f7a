#pragma once
// The physical floor of a drawn frame on this display: the game's own 720 x 1280 window
// and GL ES 3 context (swap interval off), a frame that does the least a game frame must.
// bench/floor_clear.cpp clears and swaps; bench/floor_quad.cpp also covers the screen
// with one quad, as a sky or a full-screen UI pass would. Both report as the game's
// rendered frames do (frame_samples.h), so bench/compare_floor can set them side by side.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "frame_samples.h"
#include "platform/gles/gl_api.h"
#include "platform/sdl/sdl_api.h"
#include "platform/sdl/sdl_platform.h"

namespace bench {

constexpr int kFloorFrames = 600;

// Runs `draw` then the swap, kFloorFrames times, timed per frame (wall and CPU).
inline void runFloorFrames(benchmark::State& state, eng::sdl::SdlPlatform& window, const std::function<void()>& draw) {
  for (int i = 0; i < 60; ++i) {  // warm up: the driver's first frames build its state
    draw();
    window.present();
  }
  FrameSamples wall(kFloorFrames), cpu(kFloorFrames);
  for (auto _ : state) {
    const double c0 = processCpuMs();
    const double ms = wall.time([&] {
      draw();
      window.present();
    });
    cpu.add(processCpuMs() - c0);
    state.SetIterationTime(ms / 1000.0);
  }
  wall.report(state);
  cpu.report(state, "cpu_");
}

// Opens the window and the GL table, runs the benchmarks; 0 without a display.
inline int floorMain(int argc, char** argv, const char* name, eng::gles::GlApi& gl, eng::sdl::SdlPlatform& window) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    std::printf("%s: skipped, it needs a DISPLAY (xvfb-run -a -s '-screen 0 720x1280x24' ...)\n", name);
    return 0;
  }
  eng::sdl::WindowOptions options;
  options.vsync = false;
  options.readableFrames = false;
  std::string error;
  if (!window.open(options, error) || !gl.load(eng::sdl::sdlApi().GL_GetProcAddress, error)) {
    std::fprintf(stderr, "%s: %s\n", name, error.c_str());
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  window.close();
  return 0;
}

}  // namespace bench
