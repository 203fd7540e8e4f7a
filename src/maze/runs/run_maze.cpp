/*
 * Fills a RunMaze from a maze code. A hand-made maze is copied straight from the code; the other
 * kinds build a temporary level, whose grid and end points are copied out before it is destroyed
 * on return.
 */
#include "maze/runs/run_maze.h"

#include <memory>

#include "maze/daily/daily_level.h"
#include "maze/lab/lab_level.h"
#include "maze/levels/level.h"

namespace corridors {

bool runMazeOf(const MazeCode& code, RunMaze& out, std::string& error) {
  std::unique_ptr<Level> level;
  switch (code.kind) {
    case MazeCodeKind::Level: level = Level::initLevel(code.mode, code.level); break;
    case MazeCodeKind::Daily: level = std::make_unique<DailyLevel>(code.date); break;
    case MazeCodeKind::HandMade:
      out.masks = code.handMade.masks;
      out.begin = code.handMade.begin;
      out.end = code.handMade.end;
      return true;
    case MazeCodeKind::Lab: level = std::make_unique<LabLevel>(code.lab); break;
  }
  // Also catches a kind that matches no case; `out` is still untouched here.
  if (!level) {
    error = "no such maze";
    return false;
  }
  level->init();
  out.masks = level->array2D;
  // The casts drop any fraction.
  out.begin = IntVector2(static_cast<int>(level->POS_BEGIN.x), static_cast<int>(level->POS_BEGIN.y));
  out.end = IntVector2(static_cast<int>(level->POS_END.x), static_cast<int>(level->POS_END.y));
  return true;
}

}  // namespace corridors
