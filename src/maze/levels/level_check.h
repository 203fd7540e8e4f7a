#pragma once
// Checks of the rules every built-in level keeps. Used by the tests and by the
// level generator, which refuses to write a level that breaks one.
#include <string>
#include <vector>

namespace corridors {

class Level;
struct ModeLayout;

// The cells of the path from the start cell to the exit cell through open sides,
// as (row, column) pairs sorted by row then column. Empty when the grid is
// malformed or the exit cannot be reached.
std::vector<int> solutionHintArray(const Level& level);

// One line per broken rule; empty when the level is sound for that catalogue slot.
std::vector<std::string> checkLevelInvariants(const Level& level, int mode, int levelNumber);

// The same rules for a maze of the given layout whose HintArray holds
// expectedHintLength integers (0: a path of any length).
std::vector<std::string> checkMazeInvariants(const Level& level, const ModeLayout& layout, int expectedHintLength);

}  // namespace corridors
