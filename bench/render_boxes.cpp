// 1,500 wall-like boxes at 720 x 1280: instanced batches against one draw call per box.
// Needs a display; on CI: xvfb-run -a -s '-screen 0 720x1280x24' bench_render_boxes
// Counters: batched_ms and single_ms per frame (render until the GPU is done, no swap),
// ratio = single / batched, and the draw calls of each.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/render_frame.h"
#include "platform/gles/gles_renderer.h"
#include "platform/sdl/sdl_platform.h"

namespace {

// Wall boxes only; the floor is drawn as one more item, so the pass holds 1,501.
constexpr int kBoxes = 1500;

struct BoxScene {
  // The draw items keep raw pointers to these meshes and materials, so the scene must outlive
  // every frame built or copied from it.
  std::shared_ptr<eng::Mesh> box = std::make_shared<eng::Mesh>(), floor = std::make_shared<eng::Mesh>();
  std::shared_ptr<eng::Material> wall = std::make_shared<eng::Material>(), ground = std::make_shared<eng::Material>();
  eng::RenderFrame frame;

  BoxScene() {
    const glm::vec4 top(1), side(0.82f, 0.82f, 0.82f, 1);
    box->addBox({0, 0.5f, 0}, {1, 1, 1}, side, &top);
    wall->color = {0.72f, 0.68f, 0.63f, 1};
    ground->color = {0.85f, 0.83f, 0.8f, 1};
    ground->texture = eng::Texture::make(64, 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        auto v = static_cast<std::uint8_t>(x % 16 && y % 16 ? 220 : 160);
        ground->texture->set(x, y, v, v, v);
      }
    // A 28 x 28 maze's worth of walls: one segment per cell edge, picked by a fixed LCG.
    const int n = 28;
    floor->addQuadXZ({0, 0, 0}, {float(n), float(n)}, glm::vec4(1), 0.5f);
    eng::CameraPass pass;
    pass.clearTop = {0.118f, 0.129f, 0.251f, 1};
    pass.clearBottom = {0.227f, 0.247f, 0.478f, 1};
    pass.items.push_back({floor.get(), ground.get(), glm::mat4(1)});
    std::uint32_t seed = 12345;
    for (int i = 0; i < kBoxes; ++i) {
      // Unsigned arithmetic wraps at 32 bits, so each run places the same walls. The cell comes
      // from the bits above the lowest eight, because the low bits of such a generator repeat
      // quickly. Nothing prevents the same edge being picked twice.
      seed = seed * 1664525u + 1013904223u;
      int cell = static_cast<int>((seed >> 8) % (n * n));
      bool horizontal = (seed >> 30) & 1;
      // Cell 30 is column 2, row 1. A horizontal wall there is centred at x -11.5, z -13, a
      // vertical one at x -12, z -12.5.
      glm::vec3 at(-n * 0.5f + cell % n + (horizontal ? 0.5f : 0.0f), 0,
                   -n * 0.5f + cell / n + (horizontal ? 0.0f : 0.5f));
      glm::vec3 scale = horizontal ? glm::vec3(1.1f, 0.6f, 0.12f) : glm::vec3(0.12f, 0.6f, 1.1f);
      // Scaling is applied before the translation, so the position is not stretched with the box.
      pass.items.push_back({box.get(), wall.get(), glm::scale(glm::translate(glm::mat4(1), at), scale)});
    }
    // The start view: 3/4 from the south, 55 degrees down, the maze across the width.
    glm::vec3 fwd(0, -std::sin(glm::radians(55.0f)), std::cos(glm::radians(55.0f)));
    // Stepping back 46 units along the view direction puts the eye near (0, 37.7, -26.4), looking
    // straight at the origin.
    pass.eye = -fwd * 46.0f;
    pass.view = glm::lookAt(pass.eye, pass.eye + fwd, glm::vec3(0, 1, 0));
    pass.projection = glm::perspective(glm::radians(50.0f), 720.0f / 1280.0f, 0.5f, 200.0f);
    frame.width = 720;
    frame.height = 1280;
    frame.cameras.push_back(pass);
    frame.light.direction = glm::normalize(glm::vec3(0.5f, -0.8f, 0.4f));
    frame.light.color = {1, 0.953f, 0.878f};
    frame.light.ambient = {0.176f, 0.198f, 0.264f};
  }
};

// Benchmark functions receive only their state, so main passes its platform through this pointer,
// which does not own it.
eng::sdl::SdlPlatform* g_platform = nullptr;

// Waits for the GPU before reading the clock; otherwise the figure could cover little more than
// queuing the commands.
double frameMs(eng::gles::GlesRenderer& r, const eng::RenderFrame& f) {
  auto t0 = std::chrono::steady_clock::now();
  r.render(f);
  r.finish();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The sample count is a window option, so each run opens its own window and closes it at the end.
// The library may call this several times to settle the iteration count; the static scene is built
// only once.
void BM_RenderBoxes(benchmark::State& state) {
  static BoxScene scene;
  eng::sdl::WindowOptions o;
  o.vsync = false;
  o.samples = static_cast<int>(state.range(0));
  std::string error;
  if (!g_platform->open(o, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  eng::gles::GlesRenderer& r = *g_platform->glesRenderer();
  eng::RenderFrame empty;
  empty.width = scene.frame.width;
  empty.height = scene.frame.height;
  // Keeps the camera and clear colours but drops the items, giving the cost of a frame with
  // nothing to draw.
  empty.cameras.push_back(scene.frame.cameras[0]);
  empty.cameras[0].items.clear();
  // Warm up: uploads, shader compiles, the driver's first-use work.
  for (bool on : {true, false}) {
    // Both paths are warmed, so neither carries first-use cost into the ratio.
    r.setBatching(on);
    frameMs(r, scene.frame);
  }
  double batched = 0, single = 0, none = 0;
  int batchedCalls = 0, singleCalls = 0;
  // The three frames alternate within one iteration, so a drift in machine speed affects them
  // alike. The library's own time therefore covers all three; the counters separate them.
  for (auto _ : state) {
    r.setBatching(true);
    batched += frameMs(r, scene.frame);
    batchedCalls = r.stats().drawCalls;
    r.setBatching(false);
    single += frameMs(r, scene.frame);
    singleCalls = r.stats().drawCalls;
    none += frameMs(r, empty);
  }
  g_platform->present();
  const double n = static_cast<double>(state.iterations());
  state.counters["batched_ms"] = batched / n;
  state.counters["single_ms"] = single / n;
  state.counters["empty_ms"] = none / n;
  // With 2 ms batched and 6 ms single the ratio is 3: above 1, batching wins.
  state.counters["ratio"] = batched > 0 ? single / batched : 0;
  state.counters["batched_calls"] = batchedCalls;
  state.counters["single_calls"] = singleCalls;
  state.counters["msaa"] = r.samples();
  g_platform->close();
}
BENCHMARK(BM_RenderBoxes)->ArgName("samples")->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    std::printf("bench_render_boxes: skipped, it needs a DISPLAY (xvfb-run -a -s '-screen 0 720x1280x24' ...)\n");
    return 0;
  }
  eng::sdl::SdlPlatform platform;
  // Must be set before the benchmarks run, since they use it unchecked.
  g_platform = &platform;
  benchmark::Initialize(&argc, argv);
  // Initialize removes the flags it knows from argv; anything left over ends the run with status
  // 1.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
