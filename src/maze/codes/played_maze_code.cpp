#include "maze/codes/played_maze_code.h"

#include "game/daily_maze.h"
#include "game/score_control.h"
#include "maze/levels/level_catalogue.h"
#include "maze/maze.h"

namespace corridors {

std::string playedMazeCode() {
  if (!Maze::instance) return "";
  if (DailyMaze::active()) return encodeDailyCode(DailyMaze::date());
  if (GivenMaze::active()) return GivenMaze::maze().code;
  const int mode = ScoreCOntrol::mcurrentMode, level = ScoreCOntrol::mcurrentLevel;
  return isCatalogueLevel(mode, level) ? encodeLevelCode(mode, level) : "";
}

nlohmann::json mazeCodeState() {
  const std::string code = playedMazeCode();
  return {{"code", code.empty() ? nlohmann::json() : nlohmann::json(code)}};
}

GivenMazeData givenMazeOf(const HandMadeMaze& maze, const std::string& code) {
  GivenMazeData g;
  g.masks = maze.masks;
  g.beginX = maze.begin.x;
  g.beginY = maze.begin.z;
  g.endX = maze.end.x;
  g.endY = maze.end.z;
  g.code = code;
  return g;
}

}  // namespace corridors
