#pragma once
// A level made from a given maze's walls (a hand-made maze opened from its code).
#include <string>
#include <utility>

#include "game/given_maze.h"
#include "maze/levels/level.h"

namespace corridors {

class GivenLevel final : public Level {
 public:
  explicit GivenLevel(GivenMazeData maze) : maze_(std::move(maze)) {}
  void init() override { fillFromGrid(maze_.masks, maze_.beginX, maze_.beginY, maze_.endX, maze_.endY); }

 private:
  GivenMazeData maze_;
};

// `corridors levels --maze CODE` of a given maze: the level dump format, as its mode, level 0.
std::string dumpGivenLevel(const GivenMazeData& maze);

}  // namespace corridors
