// Making the daily maze while the game runs, against a 60 Hz frame (16.7 ms): the
// day's maze as the game makes it, over a spread of dates, and the cost of each
// number of attempts the generator could be given.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "game/calendar_date.h"
#include "maze/daily/daily_level.h"
#include "maze/generator/maze_generator.h"

using namespace corridors;

namespace {

const std::int64_t kFirstDay = daysSinceEpoch(CalendarDate{2026, 1, 1});

// One date after another, so a lucky or unlucky day does not decide the figure.
void BM_DailyMaze(benchmark::State& state) {
  std::int64_t day = kFirstDay;
  for (auto _ : state) {
    GeneratedMaze maze = generateDailyMaze(dateOfDay(day++));
    benchmark::DoNotOptimize(maze.masks.data());
  }
}
BENCHMARK(BM_DailyMaze)->Unit(benchmark::kMillisecond);

// The slowest of a year of days: the frame a player waits on that day.
void BM_DailyMazeSlowestOfYear(benchmark::State& state) {
  for (auto _ : state) {
    double slowest = 0;
    for (int i = 0; i < 365; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      GeneratedMaze maze = generateDailyMaze(dateOfDay(kFirstDay + i));
      benchmark::DoNotOptimize(maze.masks.data());
      const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      if (s > slowest) slowest = s;
    }
    state.SetIterationTime(slowest);
  }
}
BENCHMARK(BM_DailyMazeSlowestOfYear)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Attempts at Normal's size with a middling path (110 cells).
void BM_DailyAttempts(benchmark::State& state) {
  MazeRequest request;
  request.layout = *modeLayout(dailyMode());
  request.targetCells = 110;
  request.attempts = static_cast<int>(state.range(0));
  std::uint64_t seed = 1;
  for (auto _ : state) {
    request.seed = seed++;
    GeneratedMaze maze;
    std::string error;
    benchmark::DoNotOptimize(generateMaze(request, maze, error));
  }
}
BENCHMARK(BM_DailyAttempts)
    ->ArgName("attempts")
    ->Arg(1)
    ->Arg(4)
    ->Arg(8)
    ->Arg(16)
    ->Arg(48)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
