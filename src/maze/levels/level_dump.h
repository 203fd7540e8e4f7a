#pragma once
// Text dump of built-in levels, for `corridors levels`. Per level:
//   level MODE LEVEL WIDTH HEIGHT BEGINX BEGINY ENDX ENDY
//   HEIGHT lines of WIDTH upper-case hex wall masks (row 0 first, column 0 first)
//   path R C R C ...   (the HintArray on one line)
// Every line ends with '\n'; levels follow one another without blank lines.
#include <optional>
#include <string>

namespace corridors {

class Level;

// mode -1 means every mode, level -1 every level, in mode then level order.
// Nullopt when a mode other than -1 is not in the mode table, or a level other than -1 is
// not one of that mode's levels (of any mode's, with mode -1).
std::optional<std::string> dumpLevels(int mode, int level);

// One filled level in the format above.
std::string dumpLevel(const Level& level, int mode, int levelNumber);

}  // namespace corridors
