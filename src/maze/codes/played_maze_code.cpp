/*
 * Ties the maze being played to its code, and turns decoded hand-made and lab mazes into the data
 * the play scene takes. rememberPlayedMazeCode must run when a maze is built: playedMazeCode and
 * mazeCodeState read back the code stored in the context slot then, not the current selection.
 */
#include "maze/codes/played_maze_code.h"

#include "engine/context_slots.h"
#include "game/daily_maze.h"
#include "game/run_record.h"
#include "game/score_control.h"
#include "maze/lab/lab_level.h"
#include "maze/levels/level_catalogue.h"
#include "maze/maze.h"
#include "maze/runs/run_code.h"

namespace corridors {

namespace {
struct PlayedCode {
  std::string code;
};

std::string selectionCode() {
  // The order matters: mode and level are read only when neither a daily nor a given maze is
  // active. A pair outside the catalogue gives an empty code, which mazeCodeState turns into null.
  if (DailyMaze::active()) return encodeDailyCode(DailyMaze::date());
  if (GivenMaze::active()) return GivenMaze::maze().code;
  const int mode = ScoreCOntrol::mcurrentMode, level = ScoreCOntrol::mcurrentLevel;
  return isCatalogueLevel(mode, level) ? encodeLevelCode(mode, level) : "";
}
}  // namespace

void rememberPlayedMazeCode() { eng::contextSlots().get<PlayedCode>().code = selectionCode(); }

std::string playedMazeCode(const Maze* live) { return live ? eng::contextSlots().get<PlayedCode>().code : ""; }

nlohmann::json mazeCodeState(const Maze* live) {
  const std::string code = playedMazeCode(live);
  return {{"code", code.empty() ? nlohmann::json() : nlohmann::json(code)}};
}

nlohmann::json runCodeState(const Maze* live) {
  const RunRecorder& r = RunRecorder::current();
  if (!live || !r.finished()) return nullptr;
  return encodeRunCode(r.record());
}

GivenMazeData givenMazeOf(const HandMadeMaze& maze, const std::string& code) {
  GivenMazeData g;
  g.masks = maze.masks;
  g.beginX = maze.begin.x;
  // IntVector2 keeps the row in z; GivenMazeData calls it Y.
  g.beginY = maze.begin.z;
  g.endX = maze.end.x;
  g.endY = maze.end.z;
  g.code = code;
  return g;
}

GivenMazeData givenMazeOfLab(const LabSettings& settings, const std::string& code) {
  LabLevel level(settings);
  level.init();
  GivenMazeData g;
  g.masks = level.array2D;
  g.beginX = static_cast<int>(level.POS_BEGIN.x);
  g.beginY = static_cast<int>(level.POS_BEGIN.y);
  g.endX = static_cast<int>(level.POS_END.x);
  g.endY = static_cast<int>(level.POS_END.y);
  g.code = code;
  return g;
}

}  // namespace corridors
