#pragma once
// A player that solves levels: from the level data alone it plans the slides from a
// cell to the exit, following the game's slide rule (a slide runs to the first cell
// with a side open across the way, or to the last cell before a wall or the edge), and
// writes them as script lines of real input: key presses or swipes, each followed by a
// wait long enough for the walk.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bot {

struct Cell {
  int x = 0;  // column, 0 at the west edge
  int z = 0;  // row, 0 at the north edge
  friend bool operator==(Cell a, Cell b) { return a.x == b.x && a.z == b.z; }
  friend bool operator!=(Cell a, Cell b) { return !(a == b); }
};

enum class Dir { North = 0, East = 1, South = 2, West = 3 };
const char* keyName(Dir d);  // W D S A

struct Grid {
  int width = 0, height = 0;
  std::vector<std::vector<int>> walls;  // [row][column]: 1 North, 2 East, 4 South, 8 West; set = wall
  Cell begin, end;
};

// The level from the built-in catalogue; nullopt when there is no such level.
std::optional<Grid> loadGrid(int mode, int level);
// The daily maze of a date written YYYY-MM-DD; nullopt when there is no such date.
std::optional<Grid> loadDailyGrid(const std::string& date);

// Where a slide from `from` towards `d` stops; `from` itself when no step is possible.
Cell slideEnd(const Grid& g, Cell from, Dir d);

struct Slide {
  Dir dir;
  Cell from, to;
  int cells;  // cells walked
};
// The fewest slides from `from` to the exit (none when `from` is the exit);
// nullopt when the exit cannot be reached.
std::optional<std::vector<Slide>> planSlides(const Grid& g, Cell from);

enum class Input { Keys, Swipes, Mixed };  // Mixed alternates a key and a swipe

// Seconds a slide of `cells` cells takes until the player takes input again, with room to spare.
double slideSeconds(int cells);
// Script lines playing the slides (at most `maxSlides` of them).
std::string playLines(const std::vector<Slide>& slides, Input how, std::size_t maxSlides = SIZE_MAX);

// Seconds from the play scene's build until the player may move (walk-in and camera
// flight), and from a win until the win panel shows, each with room to spare.
constexpr double kStartSeconds = 3.6;
constexpr double kWinPanelSeconds = 2.5;

// A whole scripted run from the menu: accept the consent form (when `consent`), choose
// the mode, play levels 1 to `levels` one after another through the Next button, using
// one hint at the start of each level from `hintFrom` on (0: none), and print `state`
// after each win panel. With `maxSlides` each level stops after that many slides (no
// win then: a run that only needs the scenes up, such as a memory figure).
std::string menuRunScript(int mode, int levels, Input how, bool consent, int hintFrom,
                          std::size_t maxSlides = SIZE_MAX);

}  // namespace bot
