#pragma once
// A maze given by its walls rather than chosen from the catalogue or the calendar: a
// hand-made maze opened from its code (and the lab's mazes). Static like the rest of the
// selection; it is played as the daily maze is, as level 0 of the mode nearest its size
// (that mode's stage colours; its views fitted to this maze's size). The menu ends it.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/context_slots.h"

namespace corridors {

struct GivenMazeData {
  std::vector<std::vector<int>> masks;  // [row][column] wall masks, as Level::array2D
  int beginX = 0, beginY = 0, endX = 0, endY = 0;
  std::string code;  // its maze code, shown and shared
  int width() const { return masks.empty() ? 0 : static_cast<int>(masks[0].size()); }
  int height() const { return static_cast<int>(masks.size()); }
};

class GivenMaze {
 public:
  // Selects the maze (the nearest mode, level 0); ends a daily maze's selection. Loads nothing.
  static void select(const GivenMazeData& maze);
  static void leave();
  static bool active() { return maze_.get().active; }
  static const GivenMazeData& maze() { return maze_.get().maze; }

 private:
  struct Selected {
    bool active = false;
    GivenMazeData maze;
  };
  struct Statics {
    Selected selected;
  };
  static constexpr eng::SlotField<&Statics::selected> maze_{};
};

// The mode whose size is nearest a width x height grid: the one whose stage and views it borrows.
int nearestMode(int width, int height);

}  // namespace corridors
