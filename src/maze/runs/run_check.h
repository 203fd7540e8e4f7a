#pragma once
// A run re-walked without drawing, by the game's own rules: the slide rule
// (maze/slide_rule.h), walks of 0.4 s a cell moved one frame of 1/60 s at a time as the
// game's tweens move them, turn-backs cut at the cell the player is in, undo back along
// the stack of walks, the clock running from the first slide to the win but not while
// paused. So a run recorded in a scripted or headless game checks to the time and slides
// the game showed.
#include <functional>
#include <string>
#include <vector>

#include "game/run_record.h"
#include "maze/int_vector2.h"

namespace corridors {

struct RunMaze {
  std::vector<std::vector<int>> masks;  // [row][column], as Level::array2D
  IntVector2 begin, end;
};

struct RunCheck {
  bool won = false;  // the run ends on the exit, and nothing follows the win
  bool ok = false;   // every step could be made
  int timeMs = 0;    // as the game shows it
  int slides = 0;
  int frame = 0;      // the first frame where it cannot go on (when !ok)
  std::string error;  // why not, e.g. "no way north from (3, 4)"
  IntVector2 cell;    // where it ended
};

// Each frame's cell (the one the player is over), for a ghost: called once a frame from
// frame 1 to the last, when given.
using RunFrameCell = std::function<void(int frame, IntVector2 cell)>;

RunCheck checkRun(const RunMaze& maze, const RunRecord& run, const RunFrameCell& eachFrame = {});

// `run: ok TIME_MS SLIDES` or `run: invalid at frame N: WHY` (also for a run that stops short
// of the exit).
std::string runCheckLine(const RunCheck& check);

}  // namespace corridors
