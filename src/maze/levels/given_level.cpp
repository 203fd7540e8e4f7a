/*
 * Fills a level from a given maze and returns it as level dump text.
 */
#include "maze/levels/given_level.h"

#include "game/daily_maze.h"
#include "maze/levels/level_dump.h"

namespace corridors {

std::string dumpGivenLevel(const GivenMazeData& maze) {
  GivenLevel level(maze);
  level.init();
  return dumpLevel(level, nearestMode(maze.width(), maze.height()), kDailyLevel);
}

}  // namespace corridors
