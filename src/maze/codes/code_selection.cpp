/*
 * Decodes a maze code and, by its kind, selects a catalogue level, a date or a given maze, after
 * making the progress objects anew.
 */
#include "maze/codes/code_selection.h"

#include "engine/log.h"
#include "game/daily_maze.h"
#include "game/given_maze.h"
#include "game/score_control.h"
#include "maze/codes/played_maze_code.h"
#include "maze/levels/level_catalogue.h"

namespace corridors {

bool selectCatalogueLevel(int mode, int level) {
  DailyMaze::leave();
  if (!isCatalogueLevel(mode, level)) return false;
  ScoreCOntrol::Init();
  ScoreCOntrol::mcurrentMode = mode;
  ScoreCOntrol::mcurrentLevel = level;
  // Binding comes after Init, which makes new objects; done earlier, it would leave the selection
  // on the old ones.
  ScoreCOntrol::setCurrentLevel(ScoreCOntrol::levelArrayOfMode(mode), ScoreCOntrol::levelOfMode(mode));
  return true;
}

namespace {

bool select(const MazeCode& code, const std::string& text) {
  switch (code.kind) {
    case MazeCodeKind::Level: return selectCatalogueLevel(code.mode, code.level);
    case MazeCodeKind::Daily:
      ScoreCOntrol::Init();
      DailyMaze::select(code.date);
      return true;
    case MazeCodeKind::HandMade:
      ScoreCOntrol::Init();
      // Normalizing makes "ab-c" and "ABC" pass on the same text.
      GivenMaze::select(givenMazeOf(code.handMade, normalizeMazeCode(text)));
      return true;
    case MazeCodeKind::Lab:
      ScoreCOntrol::Init();
      GivenMaze::select(givenMazeOfLab(code.lab, normalizeMazeCode(text)));
      return true;
  }
  return false;
}

}  // namespace

std::string selectCodedMaze(const std::string& text) {
  const MazeCodeResult r = decodeMazeCode(text);
  std::string why = r.error;
  // select runs only on a decoded code, so a decoding error keeps its own text and selects
  // nothing.
  if (r.ok && !select(r.code, text)) why = "maze code: names no maze of this game";
  if (!why.empty()) eng::logError(why);
  return why;
}

}  // namespace corridors
