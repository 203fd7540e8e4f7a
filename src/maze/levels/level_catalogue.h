#pragma once
// Shape of the built-in catalogue, read from the mode table: each mode's levels share
// one grid size, one start and one exit. Shared by the levels, their checks and the
// generator that writes the level data.
#include <string>

#include "game/mode_table.h"

namespace corridors {

// Null for a mode outside the table.
const ModeLayout* modeLayout(int mode);

// Number of integers in a level's HintArray (two per path cell); 0 outside the catalogue.
int expectedHintLength(int mode, int level);

// "LevelEasy1" ... "LevelHard20"; empty outside the catalogue.
std::string levelClassName(int mode, int level);

// A mode of the table and one of its level numbers (1 up to its level count).
bool isCatalogueLevel(int mode, int level);

}  // namespace corridors
