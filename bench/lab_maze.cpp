// The maze lab against a 60 Hz frame (16.7 ms): growing the largest maze the lab makes,
// and rating it, as the lab's preview does each time a setting changes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "maze/generator/lab_generator.h"
#include "maze/rating/maze_rating.h"

using namespace corridors;

namespace {

LabSettings largest(std::uint32_t seed, int loops) {
  LabSettings s;
  s.width = s.height = kLabMaxSize;
  s.straightness = 50;
  s.loops = loops;
  s.seed = seed;
  return s;
}

SlideGrid gridOf(const GeneratedMaze& m) { return SlideGrid::fromRows(m.masks, m.beginX, m.beginY, m.endX, m.endY); }

// One seed after another, so a lucky or unlucky maze does not decide the figure.
void BM_LabGenerateLargest(benchmark::State& state) {
  std::uint32_t seed = 1;
  for (auto _ : state) {
    GeneratedMaze maze;
    std::string error;
    benchmark::DoNotOptimize(generateLabMaze(largest(seed++, static_cast<int>(state.range(0))), maze, error));
  }
}
BENCHMARK(BM_LabGenerateLargest)->ArgName("loops")->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_LabRateLargest(benchmark::State& state) {
  std::uint32_t seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    GeneratedMaze maze;
    std::string error;
    generateLabMaze(largest(seed++, static_cast<int>(state.range(0))), maze, error);
    const SlideGrid grid = gridOf(maze);
    state.ResumeTiming();
    benchmark::DoNotOptimize(rateMaze(grid).tenths);
  }
}
BENCHMARK(BM_LabRateLargest)->ArgName("loops")->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
