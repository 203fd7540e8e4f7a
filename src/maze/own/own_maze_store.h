#pragma once
// The player's own mazes: up to kOwnMazeSlots named hand-made mazes in the settings
// store, whose table holds integers under text keys. Slot i (0..49) uses:
//   OWNi_SIZE      format << 16 | height << 8 | width; absent or 0: the slot is free
//   OWNi_ENDS      start cell | exit cell << 16 (cell = row * width + column)
//   OWNi_NAME0..7  the name's UTF-8 bytes, three a key (first byte lowest), 0-padded
//   OWNi_E0..      per row: bit x set = a wall east of column x (x < width - 1)
//   OWNi_S0..      per row but the last: bit x set = a wall south of column x
//   OWNi_TIME      best time in milliseconds, 0 = none yet
// The border is always walled and not stored. A save writes every key of its slot in
// one transaction.
#include <map>
#include <string>
#include <vector>

namespace eng {
class SettingsStore;
}

namespace corridors {

constexpr int kOwnMazeSlots = 50;
constexpr int kOwnMazeNameBytes = 24;
constexpr int kOwnMazeFormat = 1;

struct OwnMaze {
  std::string name;
  std::vector<std::vector<int>> masks;  // [row][column]: 1 N, 2 E, 4 S, 8 W; set = wall
  int beginX = 0, beginY = 0, endX = 0, endY = 0;
};

struct OwnMazeEntry {
  int slot = 0;
  std::string name;  // for a damaged maze, as much of it as could be read
  bool damaged = false;
  std::string problem;  // what is wrong with a damaged maze
  int width = 0, height = 0;
  bool solvable = false;  // a draft when not
  int par = 0;
  int bestTimeMs = 0;
};

// "OWN7_E12"; index -1 for a key without one ("OWN7_SIZE").
std::string ownMazeKey(int slot, const char* field, int index = -1);

// The maze of a slot from every stored value; false with the problem when the slot is
// free ("free") or what it holds is malformed.
bool readOwnMaze(const std::map<std::string, int>& values, int slot, OwnMaze& out, std::string& problem);

// Every slot in use, in slot order, damaged ones included.
std::vector<OwnMazeEntry> listOwnMazes(const std::map<std::string, int>& values);
std::vector<OwnMazeEntry> listOwnMazes(eng::SettingsStore& store);

// Empty when the maze can be stored: a name of 1 to 24 bytes without control characters,
// a size of 6..30, a closed border, sides that agree, start and exit on the grid and apart.
std::string ownMazeProblem(const OwnMaze& maze);

// Stores the maze in `slot`, or in the first free slot with -1; the slot used, or -1
// with the reason (a bad maze, a bad slot, all slots in use). The best time is kept
// only when the slot held the same walls, start and exit before.
int saveOwnMaze(eng::SettingsStore& store, int slot, const OwnMaze& maze, std::string& error);

// Frees a slot (its size key becomes 0); false when it was free or is out of range.
bool deleteOwnMaze(eng::SettingsStore& store, int slot);

}  // namespace corridors
