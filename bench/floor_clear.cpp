// The floor: clear colour and depth, swap (bench/floor_window.h).
#include "floor_window.h"

namespace {

// Times a frame that only clears colour and depth: floorMain opens g_window and fills g_gl before
// any benchmark runs, and runFloorFrames calls the lambda, then swaps, timing both together.
eng::gles::GlApi g_gl;
eng::sdl::SdlPlatform g_window;

void BM_FloorClear(benchmark::State& state) {
  bench::runFloorFrames(state, g_window, [] {
    const glm::ivec2 size = g_window.drawableSize();
    g_gl.Viewport(0, 0, size.x, size.y);
    g_gl.ClearColor(0.12f, 0.13f, 0.25f, 1.0f);
    g_gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  });
}
BENCHMARK(BM_FloorClear)->Iterations(bench::kFloorFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::floorMain(argc, argv, "bench_floor_clear", g_gl, g_window); }
