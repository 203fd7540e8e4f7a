// Checking a recorded run without the game, as a leaderboard server would check every
// run sent to it: a run of three minutes on a Hard level (slides out of the start and
// undone, then the way to the exit), against a budget of 2 ms on one core.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "maze/codes/maze_code.h"
#include "maze/runs/run_check.h"
#include "maze/runs/run_maze.h"
#include "maze/slide_rule.h"

using namespace corridors;

namespace {

constexpr int kFramesPerCell = 24;  // 0.4 s a cell at 60 frames a second

// The slides from the start to the exit, by the slide rule (breadth first over stops).
std::vector<int> wayOut(const RunMaze& m) {
  const int w = static_cast<int>(m.masks[0].size()), h = static_cast<int>(m.masks.size());
  std::vector<int> from(static_cast<std::size_t>(w * h), -1), dir(static_cast<std::size_t>(w * h), -1);
  std::vector<IntVector2> queue{m.begin};
  from[static_cast<std::size_t>(m.begin.z * w + m.begin.x)] = m.begin.z * w + m.begin.x;
  for (std::size_t i = 0; i < queue.size(); ++i)
    for (int d = 0; d < 4; ++d) {
      const IntVector2 to = slideEnd(IntVector2(w, h), queue[i], static_cast<MazeDirection>(d), [&](IntVector2 c) {
        return m.masks[static_cast<std::size_t>(c.z)][static_cast<std::size_t>(c.x)];
      });
      const std::size_t k = static_cast<std::size_t>(to.z * w + to.x);
      if (from[k] >= 0) continue;
      from[k] = queue[i].z * w + queue[i].x;
      dir[k] = d;
      queue.push_back(to);
    }
  std::vector<int> slides;
  for (int c = m.end.z * w + m.end.x; from[static_cast<std::size_t>(c)] != c; c = from[static_cast<std::size_t>(c)])
    slides.insert(slides.begin(), dir[static_cast<std::size_t>(c)]);
  return slides;
}

struct Sample {
  RunMaze maze;
  RunRecord run;
};

Sample threeMinutesOnHard() {
  Sample s;
  std::string why;
  runMazeOf(decodeMazeCode(encodeLevelCode(2, 20)).code, s.maze, why);
  const RunMaze& m = s.maze;
  const IntVector2 size(static_cast<int>(m.masks[0].size()), static_cast<int>(m.masks.size()));
  auto slide = [&](IntVector2 from, int d) {
    return slideEnd(size, from, static_cast<MazeDirection>(d), [&](IntVector2 c) {
      return m.masks[static_cast<std::size_t>(c.z)][static_cast<std::size_t>(c.x)];
    });
  };
  const std::vector<int> way = wayOut(m);
  IntVector2 at = m.begin;
  int frame = 300;
  // Each step as soon as the walk before it has ended.
  auto add = [&](RunAction a, IntVector2 to) {
    s.run.steps.push_back({frame, a});
    frame += (std::abs(to.x - at.x) + std::abs(to.z - at.z)) * kFramesPerCell + 2;
    at = to;
  };
  // Out along the first slide and back by undo, for two and a half minutes.
  const int first = way.empty() ? 1 : way.front();
  while (frame < 300 + 150 * 60) {
    const IntVector2 start = at;
    add(static_cast<RunAction>(first), slide(at, first));
    add(RunAction::Undo, start);
  }
  for (int d : way) add(static_cast<RunAction>(d), slide(at, d));
  return s;
}

void BM_VerifyHardRunOfThreeMinutes(benchmark::State& state) {
  const Sample s = threeMinutesOnHard();
  const RunCheck first = checkRun(s.maze, s.run);
  if (!first.ok || !first.won || first.timeMs < 180000) {
    state.SkipWithError(runCheckLine(first).c_str());
    return;
  }
  for (auto _ : state) {
    const RunCheck c = checkRun(s.maze, s.run);
    benchmark::DoNotOptimize(c.timeMs);
  }
  state.counters["run_seconds"] = first.timeMs / 1000.0;
  state.counters["slides"] = first.slides;
}
BENCHMARK(BM_VerifyHardRunOfThreeMinutes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
