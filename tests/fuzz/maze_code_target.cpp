// Maze codes as typed or pasted: whatever the text, the decoder says ok or gives one line
// why not; a code it reads writes back to the same symbols and reads as the same maze.
#include "fuzz_targets.h"
#include "maze/codes/maze_code.h"

using namespace corridors;

namespace fuzz {

std::string mazeCode(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const MazeCodeResult r = decodeMazeCode(text);
  if (!r.ok) {
    if (r.error.rfind("maze code: ", 0) != 0) return "an error without its prefix: " + r.error;
    if (r.error.find('\n') != std::string::npos) return "an error of more than one line";
    return "";
  }
  const std::string again = encodeMazeCode(r.code);
  if (again != normalizeMazeCode(text)) return "a code that reads does not write back the same: " + again;
  const MazeCodeResult back = decodeMazeCode(again);
  if (!back.ok || back.code.kind != r.code.kind || back.code.handMade.masks != r.code.handMade.masks)
    return "a code that reads does not read the same maze again";
  return "";
}

}  // namespace fuzz
