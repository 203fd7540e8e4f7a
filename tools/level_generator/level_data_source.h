#pragma once
// What the level generator writes and draws for the generated catalogue.
#include <string>
#include <vector>

#include "maze/generator/catalogue_generator.h"

namespace corridors {

// The text of src/maze/levels/level_data.cpp.
std::string levelDataSource(const std::vector<GeneratedLevel>& levels);

// Rows of the maze drawn in text, path cells marked, for looking a level over.
std::string drawLevel(const GeneratedLevel& level);

}  // namespace corridors
