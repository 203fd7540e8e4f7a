#pragma once
// The win of a given maze (opened from its code): the win panel shows the attempt's
// result against the maze's par; nothing is stored, and the built-in levels' progress,
// unlocking and selection stay as they were.
#include "game/play_panels.h"

namespace corridors {

void winGivenMaze(int par, PlayPanels* panels);

}  // namespace corridors
