// Run codes as a link brings them: whatever the text, the decoder says ok or gives one
// line why not; a run it reads writes back to the same symbols, and checking it on a maze
// ends (ok or at a frame, with a reason) without running past its last step.
#include "fuzz_targets.h"
#include "maze/codes/maze_code.h"
#include "maze/runs/run_check.h"
#include "maze/runs/run_code.h"

using namespace corridors;

namespace fuzz {

std::string runCode(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const RunCodeResult r = decodeRunCode(text);
  if (!r.ok) {
    if (r.error.rfind("run code: ", 0) != 0) return "an error without its prefix: " + r.error;
    if (r.error.find('\n') != std::string::npos) return "an error of more than one line";
    return "";
  }
  if (encodeRunCode(r.run) != normalizeMazeCode(text)) return "a run that reads does not write back the same";
  // A 4 x 2 maze: a slide from the start, two to the exit.
  RunMaze maze;
  maze.masks = {{5, 1, 5, 5}, {15, 14, 15, 15}};
  maze.begin = {0, 0};
  maze.end = {3, 0};
  const RunCheck c = checkRun(maze, r.run);
  if (!c.ok && c.error.empty()) return "a refused run without a reason";
  if (!r.run.steps.empty() && c.frame > r.run.steps.back().frame + 1) return "the check went past the last step";
  return "";
}

}  // namespace fuzz
