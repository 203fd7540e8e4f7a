/*
 * Fills a level with a maze grown from its lab settings, and dumps such a level as text.
 */
#include "maze/lab/lab_level.h"

#include "maze/generator/lab_generator.h"
#include "maze/levels/level_dump.h"

namespace corridors {

void LabLevel::init() {
  GeneratedMaze maze;
  std::string error;
  // Emptied before growing, so settings that fail leave an empty level and not the maze of an
  // earlier init.
  array2D.clear();
  HintArray.clear();
  WIDTH = HEIGHT = 0;
  if (!generateLabMaze(settings_, maze, error)) return;
  array2D = maze.masks;
  POS_BEGIN = glm::vec2(static_cast<float>(maze.beginX), static_cast<float>(maze.beginY));
  POS_END = glm::vec2(static_cast<float>(maze.endX), static_cast<float>(maze.endY));
  HintArray = maze.hintArray;
  WIDTH = settings_.width;
  HEIGHT = settings_.height;
}

std::string dumpLabLevel(const LabSettings& settings) {
  LabLevel level(settings);
  level.init();
  return dumpLevel(level, kLabDumpMode, kLabDumpLevel);
}

}  // namespace corridors
