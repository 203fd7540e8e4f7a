#include "maze/daily/daily_level.h"

#include <cstdint>
#include <utility>

#include "maze/levels/level_dump.h"

namespace corridors {

namespace {

constexpr std::uint64_t kDailySeed = 0x4461696C794D617Aull;
// Path cells between Normal's shorter and middling levels; longer paths take the
// generator's reshaping more time than a frame has. Always even: the start and the
// exit lie an odd number of steps apart, so no path has an odd number of cells.
constexpr int kShortestPath = 80;
constexpr int kPathLengths = 31;  // 80, 82, ..., 140 cells
// Reshaping takes a few dozen swaps at most when it succeeds; one that goes on is cut
// short (each swap costs about 20 us) and the next attempt tried.
constexpr int kReshapeSteps = 200;
// A day none of whose attempts reaches its length keeps the path it grew rather than
// having no maze at all.
constexpr int kRounds = 4;

}  // namespace

GeneratedMaze generateDailyMaze(const CalendarDate& date) {
  const std::uint64_t day = static_cast<std::uint64_t>(dateNumber(date));
  MazeRequest request;
  request.layout = *modeLayout(dailyMode());
  request.attempts = kDailyAttempts;
  request.reshapeSteps = kReshapeSteps;
  GeneratedMaze maze;
  std::string error;
  for (int round = 0; round <= kRounds; ++round) {
    request.seed = kDailySeed ^ (day * 0x100000001B3ull) ^ static_cast<std::uint64_t>(round);
    request.targetCells = round < kRounds ? kShortestPath + 2 * static_cast<int>(request.seed % kPathLengths) : 0;
    if (generateMaze(request, maze, error)) break;
  }
  return maze;
}

void DailyLevel::init() {
  GeneratedMaze maze = generateDailyMaze(date_);
  fillFromGrid(std::move(maze.masks), maze.beginX, maze.beginY, maze.endX, maze.endY);
}

std::string dumpDailyLevel(const CalendarDate& date) {
  DailyLevel level(date);
  level.init();
  return dumpLevel(level, dailyMode(), kDailyLevel);
}

}  // namespace corridors
