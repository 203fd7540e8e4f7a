// Building and tearing down the largest maze (Hard: 25 x 22 cells with their walls,
// markers and the hint set), against a 60 Hz frame (16.7 ms), and slide queries.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "../tests/support/fresh_game.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/settings_store.h"
#include "game/score_control.h"
#include "maze/maze.h"
#include "maze/maze_cell.h"
#include "scenes/maze_templates.h"

using namespace corridors;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr double kFrameMicros = 1e6 / 60.0;

class Host : public eng::ComponentT<Host> {};

struct World {
  Maze* proto = nullptr;
  Host* host = nullptr;
  World() {
    freshGame();
    proto = createMazeTemplates();
    host = eng::GameObject::create("Host")->addComponent<Host>();
    eng::Engine::get().step(kDt);
  }
  ~World() { eng::Engine::destroy(); }
  // Hard level 1 has the longest solution path of its mode (218 markers).
  Maze* build() {
    ScoreCOntrol::mcurrentMode = 2;
    ScoreCOntrol::mcurrentLevel = 1;
    Maze* maze = eng::instantiate(proto);
    host->startRoutine(maze->Generate2());
    return maze;
  }
};

void setBudget(benchmark::State& state, double totalMicros) {
  const double perIteration = totalMicros / static_cast<double>(state.iterations());
  state.counters["us"] = perIteration;
  state.counters["frame_pct"] = 100.0 * perIteration / kFrameMicros;
}

// The build alone: what the play controller's build frame spends in the maze.
void BM_BuildHardMaze(benchmark::State& state) {
  World w;
  double total = 0;
  std::size_t objects = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    Maze* maze = w.build();
    total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    state.PauseTiming();
    objects = eng::world().liveCount();
    maze->destroyAll();
    eng::Engine::get().step(kDt);
    state.ResumeTiming();
  }
  setBudget(state, total);
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_BuildHardMaze)->Unit(benchmark::kMicrosecond);

// A whole restart: build, destroyAll, and the frame that runs the new objects' starts
// and sweeps the old ones.
void BM_BuildAndDestroyHardMaze(benchmark::State& state) {
  World w;
  double total = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    Maze* maze = w.build();
    eng::Engine::get().step(kDt);
    maze->destroyAll();
    eng::Engine::get().step(kDt);
    total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
  }
  setBudget(state, total);
}
BENCHMARK(BM_BuildAndDestroyHardMaze)->Unit(benchmark::kMicrosecond);

// Slides from every cell in every direction.
void BM_SlideQueries(benchmark::State& state) {
  World w;
  Maze* maze = w.build();
  eng::Engine::get().step(kDt);
  const MazeDirection dirs[] = {MazeDirection::North, MazeDirection::East, MazeDirection::South, MazeDirection::West};
  std::int64_t queries = 0;
  for (auto _ : state) {
    for (int x = 0; x < maze->size.x; ++x)
      for (int z = 0; z < maze->size.z; ++z) {
        MazeCell* c = maze->cells[x][z].get();
        for (MazeDirection d : dirs) benchmark::DoNotOptimize(maze->getLongNextMazeCell(c, d));
      }
    queries += static_cast<std::int64_t>(maze->size.x) * maze->size.z * 4;
  }
  state.SetItemsProcessed(queries);
}
BENCHMARK(BM_SlideQueries)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
