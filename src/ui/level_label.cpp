/*
 * Writes the label once per maze: update() returns early while the published maze is the one last
 * handled, or while the label is unset, which leaves that maze to be handled later. Hand-made
 * mazes override the daily and mode texts, and a level below 1 shows as 1.
 */
#include "ui/level_label.h"

#include <algorithm>
#include <string>

#include "engine/clone_map.h"
#include "engine/ref_visitor.h"
#include "game/calendar_date.h"
#include "game/daily_maze.h"
#include "game/given_maze.h"
#include "game/score_control.h"
#include "maze/maze.h"

namespace corridors {

void LevelLabel::update() {
  Maze* maze = Maze::instance;
  if (!maze || maze == shownFor_ || !label) return;
  shownFor_ = maze;
  const int mode = ScoreCOntrol::mcurrentMode;
  const std::string name = mode >= 0 && static_cast<std::size_t>(mode) < modeNames.size()
                               ? modeNames[static_cast<std::size_t>(mode)]
                               : "Level";
  label->text = DailyMaze::active() ? "Daily " + formatCalendarDate(DailyMaze::date())
                                    : name + " " + std::to_string(std::max<int>(1, ScoreCOntrol::mcurrentLevel));
  if (GivenMaze::active()) label->text = "Hand-made maze";
}

void LevelLabel::refs(eng::RefVisitor& v) { v("label", label); }

}  // namespace corridors
