/*
 * Turns built-in levels into text: dumpLevels checks the request, walks the mode table, then
 * creates and fills each wanted level, and dumpLevel formats it without changing it.
 */
#include "maze/levels/level_dump.h"

#include "maze/levels/level.h"
#include "maze/levels/level_catalogue.h"

namespace corridors {

std::string dumpLevel(const Level& level, int mode, int levelNumber) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out =
      "level " + std::to_string(mode) + " " + std::to_string(levelNumber) + " " + std::to_string(level.WIDTH) + " " +
      std::to_string(level.HEIGHT) + " " + std::to_string(static_cast<int>(level.POS_BEGIN.x)) + " " +
      std::to_string(static_cast<int>(level.POS_BEGIN.y)) + " " + std::to_string(static_cast<int>(level.POS_END.x)) +
      " " + std::to_string(static_cast<int>(level.POS_END.y)) + "\n";
  for (const auto& row : level.array2D) {
    // Four wall bits fit one hex digit, so columns stay aligned: north, east and west walls give 1
    // + 2 + 8 = 11, printed B. A value outside 0 to 15 becomes '?' and keeps its place.
    for (int v : row) out += (v >= 0 && v < 16) ? kHex[v] : '?';
    out += '\n';
  }
  out += "path";
  for (int v : level.HintArray) out += " " + std::to_string(v);
  out += '\n';
  return out;
}

std::optional<std::string> dumpLevels(int mode, int level) {
  if (mode != -1 && !modeAt(mode)) return std::nullopt;
  // With mode -1 a level passes if the longest mode has it; the loop below then skips shorter
  // modes.
  if (level != -1 && (level < 1 || level > (mode == -1 ? maxLevelCount() : levelCount(mode)))) return std::nullopt;
  std::string out;
  for (int m = 0; m < modeCount(); ++m) {
    if (mode != -1 && m != mode) continue;
    for (int l = 1; l <= levelCount(m); ++l) {
      if (level != -1 && l != level) continue;
      auto lv = Level::initLevel(m, l);
      if (!lv) continue;
      // Must precede dumpLevel, which reads the filled fields.
      lv->init();
      out += dumpLevel(*lv, m, l);
    }
  }
  return out;
}

}  // namespace corridors
