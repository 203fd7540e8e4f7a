// Maze codes as typed or pasted: whatever the text, the decoder says ok or gives one line
// why not; a code it reads writes back to one that reads as the same maze (the same symbols
// but for a hand-made maze's last ones).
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
  // Written again it reads as the same maze (a range coder's last bytes may vary a little
  // and read the same: such a code is the same maze, never another).
  const std::string again = encodeMazeCode(r.code);
  const MazeCodeResult back = decodeMazeCode(again);
  const MazeCode &a = r.code, &b = back.code;
  if (!back.ok || b.kind != a.kind || b.mode != a.mode || b.level != a.level || b.date != a.date ||
      b.handMade.masks != a.handMade.masks || b.handMade.begin != a.handMade.begin ||
      b.handMade.end != a.handMade.end || !(b.lab == a.lab))
    return "a code that reads does not read as the same maze when written again: " + again;
  if (a.kind != MazeCodeKind::HandMade && again != normalizeMazeCode(text))
    return "a code that reads does not write back the same: " + again;
  return "";
}

}  // namespace fuzz
