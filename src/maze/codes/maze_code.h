#pragma once
// Maze codes: every maze the game can show as a short text a player can read aloud, type
// on a phone or put in a link. Crockford's Base32 (0-9 A-Z without I L O U; case,
// hyphens and spaces ignored; I and L read as 1, O as 0), ending in a check symbol that
// catches one wrong symbol or two swapped ones.
//
// The symbols carry a stream of bits, high bits first: the format version (5 bits), the
// kind (5 bits), the kind's fields, zero bits up to the last symbol, the check symbol.
//   level      mode (5), level (5)                                 5 symbols
//   daily      days since 0001-01-01 (22)                          8 symbols
//   lab        generator version (5), width (5), height (5),
//              straightness (7), loops (7), seed (32)               16 symbols
//   hand-made  width (5), height (5), start x, y, exit x, y (5 each), then the walls
//              (handMadeWallBits in maze_code.cpp)
#include <cstddef>
#include <string>
#include <vector>

#include "game/calendar_date.h"
#include "maze/generator/lab_settings.h"
#include "maze/int_vector2.h"

namespace corridors {

constexpr int kMazeCodeVersion = 1;
// A hand-made maze's sides; the lab's sizes lie within them.
constexpr int kHandMadeMinSize = 2;
constexpr int kHandMadeMaxSize = 30;
// Longer input is refused before it is read (a 30 x 30 maze's code is far shorter).
constexpr std::size_t kMazeCodeMaxLength = 600;

enum class MazeCodeKind { Level = 0, Daily = 1, HandMade = 2, Lab = 3 };

// A maze given by its walls. masks[row][column]: 1 N, 2 E, 4 S, 8 W, set = wall, as
// Level::array2D. The grid's edge is wall but for the entrance west of a start in the
// first column and the exit east of an exit in the last.
struct HandMadeMaze {
  int width = 0, height = 0;
  std::vector<std::vector<int>> masks;
  IntVector2 begin, end;  // (column, row)
};

struct MazeCode {
  MazeCodeKind kind = MazeCodeKind::Level;
  int mode = 0, level = 0;  // Level
  CalendarDate date;        // Daily
  HandMadeMaze handMade;    // HandMade
  LabSettings lab;          // Lab
  int labGeneratorVersion = 0;
};

// The outcome of reading a code: ok, or one line saying why not.
struct MazeCodeResult {
  bool ok = false;
  MazeCode code;
  std::string error;  // "maze code: ..." when !ok
};

// "level", "daily", "hand-made", "lab".
const char* mazeCodeKindName(MazeCodeKind kind);

std::string encodeLevelCode(int mode, int level);
std::string encodeDailyCode(const CalendarDate& date);
std::string encodeLabCode(const LabSettings& settings);
// The masks' inner walls, start and exit; the sides of the grid are always wall.
std::string encodeHandMadeCode(const std::vector<std::vector<int>>& masks, IntVector2 begin, IntVector2 end);
std::string encodeMazeCode(const MazeCode& code);

// Never a different maze: a code that does not check, is cut short or runs on, is of a
// newer version, or names a maze that cannot be (no such level or day, a size or cell
// out of range, no way from start to exit) gives ok = false.
MazeCodeResult decodeMazeCode(const std::string& text);

// The code in canonical form (upper case, no hyphens); "" if it holds a symbol outside the alphabet.
std::string normalizeMazeCode(const std::string& text);

}  // namespace corridors
