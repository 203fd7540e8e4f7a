#pragma once
// The maze lab's mazes: grown by the level generator's tree from the lab settings alone,
// with integer arithmetic only, so the same settings give the same maze on every
// platform and build (a maze code carries nothing else).
#include <string>

#include "maze/generator/lab_settings.h"
#include "maze/generator/maze_generator.h"

namespace corridors {

// The start (west edge, the middle row) and exit (east edge, the row above) of a lab
// maze, placed as the built-in levels place theirs.
ModeLayout labLayout(int width, int height);

// Empty when every setting is in its range, otherwise one line naming the first that is not.
std::string labSettingsProblem(const LabSettings& settings);

// Each setting pulled into its range.
LabSettings clampedLabSettings(const LabSettings& settings);

// False with labSettingsProblem's line when a setting is out of range.
bool generateLabMaze(const LabSettings& settings, GeneratedMaze& out, std::string& error);

}  // namespace corridors
