// Engine frame step with 2,000 objects and components, headless (no renderer).
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/game_object.h"

namespace {

// Turns at 90 degrees per second of engine time and writes its transform on every update, so each
// object in the measured step has real work to do.
class Spinner : public eng::ComponentT<Spinner> {
 public:
  float angle = 0;
  void update() override {
    angle += 90.0f * eng::time().deltaTime;
    transform().setLocalEulerAngles({0, angle, 0});
  }
};

void BM_EngineStep(benchmark::State& state) {
  eng::Engine::reset();
  const int n = static_cast<int>(state.range(0));
  eng::GameObject* root = eng::GameObject::create("root");
  for (int i = 0; i < n; ++i) {
    eng::GameObject* o = root->createChild("o" + std::to_string(i));
    o->addComponent<Spinner>();
    // Rows of 50: object 123 stands at x 23, z 2.
    o->transform().localPosition = {static_cast<float>(i % 50), 0, static_cast<float>(i / 50)};
  }
  // Runs once outside the timed loop, so first-frame work on the new objects stays out of the
  // figure.
  eng::Engine::get().step(1 / 60.0f);
  for (auto _ : state) eng::Engine::get().step(1 / 60.0f);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_EngineStep)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
