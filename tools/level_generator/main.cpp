// level_generator: writes or checks src/maze/levels/level_data.cpp.
//   level_generator --write FILE     write the level data (left alone when already equal)
//   level_generator --check FILE     exit 1 unless FILE holds exactly what would be written
//   level_generator --stats          maze figures per level and per mode
//   level_generator --draw MODE LEVEL
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "level_data_source.h"
#include "maze/levels/level_catalogue.h"

using namespace corridors;

namespace {

// Returns 2 so that main can hand it straight back as the exit code, distinct from the 1 used for
// failed generation, file trouble or a differing file.
int usage() {
  std::cerr << "usage: level_generator --write FILE | --check FILE | --stats | --draw MODE LEVEL\n";
  return 2;
}

// Binary mode keeps line endings as stored, so the comparison with the generated text is byte for
// byte. When the file cannot be opened, text is left as it was; an empty file reads as an empty
// string and still returns true.
bool readFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

// Counts from 1. "a\nb\n" against "a\nc\n" gives 2: the newline at index 1 raises the count, then
// index 2 differs. When one text is the start of the other, the result is the line where the
// shorter one ends. Equal texts also give a number, so compare them first.
int firstDifferentLine(const std::string& a, const std::string& b) {
  int line = 1;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i] != b[i]) return line;
    if (a[i] == '\n') ++line;
  }
  return line;
}

bool generate(std::vector<GeneratedLevel>& levels) {
  std::string error;
  if (generateCatalogue(levels, error)) return true;
  std::cerr << "level_generator: " << error << "\n";
  return false;
}

void printStats(const std::vector<GeneratedLevel>& levels) {
  std::printf("%-14s %5s %7s %8s %6s %8s %6s %6s %7s %6s %7s\n", "level", "cells", "natural", "deadEnds", "stubs",
              "avgDeadE", "choice", "deep", "avgDep", "widest", "newest");
  // Holds plain totals; the division waits until a whole mode has been added up.
  struct Sum {
    int n = 0, deadEnds = 0, deadEndCells = 0, stubs = 0, choices = 0, deep = 0, depth = 0;
  };
  std::vector<Sum> sums(static_cast<size_t>(modeCount()));
  for (const GeneratedLevel& g : levels) {
    const MazeStats& s = g.stats;
    // hintArray holds a row and a column for each path cell, so 12 numbers print as 6 cells.
    std::printf("%-14s %5zu %7d %8d %6d %8.2f %6d %6d %7.2f %6d %7s\n", levelClassName(g.mode, g.level).c_str(),
                g.hintArray.size() / 2, g.naturalCells, s.deadEnds, s.shortStubs,
                s.deadEnds ? double(s.deadEndCells) / s.deadEnds : 0.0, s.pathChoices, s.deepSideBranches,
                s.pathChoices ? double(s.sideBranchDepth) / s.pathChoices : 0.0, s.largestSideBranch,
                g.copied ? "copied" : std::to_string(g.newestPerMille).c_str());
    Sum& m = sums[static_cast<size_t>(g.mode)];
    ++m.n;
    m.deadEnds += s.deadEnds;
    m.deadEndCells += s.deadEndCells;
    m.stubs += s.shortStubs;
    m.choices += s.pathChoices;
    m.deep += s.deepSideBranches;
    m.depth += s.sideBranchDepth;
  }
  for (int mode = 0; mode < modeCount(); ++mode) {
    const Sum& m = sums[static_cast<size_t>(mode)];
    // A mode without levels would make n a zero divisor below.
    if (!m.n) continue;
    // Corridor length and branch depth are ratios of totals, so levels with more dead ends weigh
    // more: 20 cells over 10 dead ends and 120 over 30 give 140 / 40 = 3.5, not the mean of 2 and
    // 4.
    std::printf(
        "%-6s per level: dead ends %.1f, dead-end corridor %.2f cells, stubs %.1f, path choices %.1f "
        "(%.1f reaching 5+ away), side-branch depth %.2f\n",
        modeAt(mode)->name, double(m.deadEnds) / m.n, double(m.deadEndCells) / m.deadEnds, double(m.stubs) / m.n,
        double(m.choices) / m.n, double(m.deep) / m.n, double(m.depth) / m.choices);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string command = argv[1];
  if ((command == "--write" || command == "--check") && argc == 3) {
    std::vector<GeneratedLevel> levels;
    if (!generate(levels)) return 1;
    const std::string text = levelDataSource(levels);
    std::string current;
    // Must come before the ofstream below, whose trunc flag empties the file on opening.
    const bool haveCurrent = readFile(argv[2], current);
    if (command == "--check") {
      if (haveCurrent && current == text) return 0;
      std::cerr << "level_generator: " << argv[2]
                << (haveCurrent ? " differs from the generated data at line " +
                                      std::to_string(firstDifferentLine(current, text))
                                : std::string(" cannot be read"))
                << "; build the regenerate_levels target\n";
      return 1;
    }
    // Not rewriting an equal file keeps its modification time, so a timestamp-based build does not
    // recompile it.
    if (haveCurrent && current == text) return 0;
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing pushes buffered text out while an error can still be reported; a failed open shows
    // up here too.
    if (!out.flush()) {
      std::cerr << "level_generator: cannot write " << argv[2] << "\n";
      return 1;
    }
    return 0;
  }
  if (command == "--stats" && argc == 2) {
    std::vector<GeneratedLevel> levels;
    if (!generate(levels)) return 1;
    printStats(levels);
    return 0;
  }
  if (command == "--draw" && argc == 4) {
    const int mode = std::atoi(argv[2]), level = std::atoi(argv[3]);
    GeneratedLevel g;
    std::string error;
    if (!isCatalogueLevel(mode, level)) return usage();
    if (!generateLevel(mode, level, g, error)) {
      std::cerr << "level_generator: " << error << "\n";
      return 1;
    }
    std::cout << drawLevel(g);
    return 0;
  }
  return usage();
}
