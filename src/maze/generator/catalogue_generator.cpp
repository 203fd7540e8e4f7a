/*
 * Produces the built-in levels one by one. The first level of mode 0 is decoded from fixed rows,
 * and the others are grown by generateMaze from a seed derived from mode and level. Both routes
 * end in the same level checks, and generateCatalogue stops at the first level that fails.
 */
#include "maze/generator/catalogue_generator.h"

#include <cstdint>
#include <utility>

#include "maze/generator/worked_level.h"

namespace corridors {

namespace {

constexpr uint64_t kCatalogueSeed = 0x436F727269646F72ull;
constexpr int kAttempts = 48;

// Takes digits and uppercase letters only: '7' gives 7, 'B' gives 11.
int hexValue(char c) { return c <= '9' ? c - '0' : c - 'A' + 10; }

GeneratedLevel copiedEasy1(const ModeLayout& layout) {
  const WorkedLevel& worked = workedLevelEasy1();
  GeneratedLevel g;
  g.mode = 0;
  g.level = 1;
  g.copied = true;
  for (int z = 0; z < worked.rowCount; ++z) {
    std::vector<int> row;
    for (const char* p = worked.rows[z]; *p; ++p) row.push_back(hexValue(*p));
    g.masks.push_back(row);
  }
  g.beginX = layout.beginX;
  g.beginY = layout.beginY;
  g.endX = layout.endX;
  g.endY = layout.endY;
  g.hintArray = worked.hintArray;
  MazeTree tree(layout.width, layout.height);
  // The masks are loaded into a tree only to measure them, so the copied level gets the same
  // statistics as a grown one. The rows must cover the layout's full width and height.
  tree.loadWallMasks(g.masks);
  const int start = tree.cell(layout.beginX, layout.beginY), exit = tree.cell(layout.endX, layout.endY);
  g.stats = tree.stats(start, exit);
  g.naturalCells = static_cast<int>(tree.path(start, exit).size());
  return g;
}

}  // namespace

bool generateLevel(int mode, int level, GeneratedLevel& out, std::string& error) {
  const ModeLayout* layout = modeLayout(mode);
  if (!layout || !isCatalogueLevel(mode, level)) {
    error = "no such level";
    return false;
  }
  const std::string name = levelClassName(mode, level);
  const int expected = expectedHintLength(mode, level);
  if (mode == 0 && level == 1) {
    out = copiedEasy1(*layout);
    // The level is already in `out` at this point, so a failed check leaves the rejected level
    // there.
    const auto problems = mazeProblems(out, *layout, expected);
    if (!problems.empty()) error = name + ": " + joinProblems(problems);
    return problems.empty();
  }

  MazeRequest request;
  request.layout = *layout;
  // The hint array holds a row and a column for each path cell, so an expected length of 80 asks
  // for 40 cells.
  request.targetCells = expected / 2;
  // Mode 1, level 2 mixes in 102. The numbers stay distinct as long as no mode has more than 99
  // levels.
  request.seed = kCatalogueSeed ^ static_cast<uint64_t>(mode * 100 + level);
  request.attempts = kAttempts;
  GeneratedMaze maze;
  std::string problem;
  if (!generateMaze(request, maze, problem)) {
    error = name + ": " + problem;
    return false;
  }
  GeneratedLevel g;
  static_cast<GeneratedMaze&>(g) = std::move(maze);
  g.mode = mode;
  g.level = level;
  out = std::move(g);
  return true;
}

bool generateCatalogue(std::vector<GeneratedLevel>& out, std::string& error) {
  out.clear();
  for (int mode = 0; mode < modeCount(); ++mode) {
    for (int level = 1; level <= levelCount(mode); ++level) {
      GeneratedLevel g;
      // On failure `out` keeps the levels made so far, and the error is the one generateLevel set.
      if (!generateLevel(mode, level, g, error)) return false;
      out.push_back(std::move(g));
    }
  }
  return true;
}

}  // namespace corridors
