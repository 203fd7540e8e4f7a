#include "catalogue_generator.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "maze/levels/level.h"
#include "maze/levels/level_catalogue.h"
#include "maze/levels/level_check.h"
#include "split_mix_random.h"
#include "worked_level.h"

namespace {

constexpr uint64_t kCatalogueSeed = 0x436F727269646F72ull;
constexpr int kAttempts = 48;
// Mostly depth-first growth: long winding corridors; the random share adds junctions.
constexpr int kNewestSchedule[] = {1000, 950, 900, 850};

class CheckedLevel final : public Level {
 public:
  void init() override {}
};

std::vector<std::string> problemsOf(const GeneratedLevel& g) {
  CheckedLevel level;
  level.array2D = g.masks;
  level.POS_BEGIN = glm::vec2(g.beginX, g.beginY);
  level.POS_END = glm::vec2(g.endX, g.endY);
  level.HintArray = g.hintArray;
  level.HEIGHT = static_cast<int>(g.masks.size());
  level.WIDTH = g.masks.empty() ? 0 : static_cast<int>(g.masks[0].size());
  return checkLevelInvariants(level, g.mode, g.level);
}

// Higher is better: side branches that lead far away are real wrong turns;
// one- or two-cell stubs only clutter the corridors.
int score(const MazeStats& s) {
  return 10 * s.deepSideBranches - 4 * s.shallowSideBranches - s.shortStubs + s.longestDeadEnd;
}

std::vector<int> sortedHintArray(const MazeTree& tree, const std::vector<int>& path) {
  std::vector<std::pair<int, int>> cells;
  for (int c : path) cells.emplace_back(c / tree.width(), c % tree.width());
  std::sort(cells.begin(), cells.end());
  std::vector<int> flat;
  for (const auto& rc : cells) {
    flat.push_back(rc.first);
    flat.push_back(rc.second);
  }
  return flat;
}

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
  tree.loadWallMasks(g.masks);
  const int start = tree.cell(layout.beginX, layout.beginY), exit = tree.cell(layout.endX, layout.endY);
  g.stats = tree.stats(start, exit);
  g.naturalCells = static_cast<int>(tree.path(start, exit).size());
  return g;
}

std::string joinProblems(const std::vector<std::string>& problems) {
  std::string text;
  for (const auto& p : problems) text += (text.empty() ? "" : "; ") + p;
  return text;
}

}  // namespace

bool generateLevel(int mode, int level, GeneratedLevel& out, std::string& error) {
  const ModeLayout* layout = modeLayout(mode);
  if (!layout || !isCatalogueLevel(mode, level)) {
    error = "no such level";
    return false;
  }
  const std::string name = levelClassName(mode, level);
  if (mode == 0 && level == 1) {
    out = copiedEasy1(*layout);
    const auto problems = problemsOf(out);
    if (!problems.empty()) error = name + ": " + joinProblems(problems);
    return problems.empty();
  }

  const int targetCells = expectedHintLength(mode, level) / 2;
  SplitMixRandom levelRng(kCatalogueSeed ^ static_cast<uint64_t>(mode * 100 + level));
  bool found = false;
  int bestScore = 0;
  std::string lastProblem = "no attempt reached the path length";
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    SplitMixRandom rng(levelRng.next());
    const int newest = kNewestSchedule[attempt % 4];
    MazeTree tree(layout->width, layout->height);
    tree.grow(rng, newest);
    const int start = tree.cell(layout->beginX, layout->beginY);
    const int exit = tree.cell(layout->endX, layout->endY);
    const int natural = static_cast<int>(tree.path(start, exit).size());
    if (!tree.reshapePath(start, exit, targetCells, rng)) continue;

    GeneratedLevel g;
    g.mode = mode;
    g.level = level;
    g.masks = tree.wallMasks(start, exit);
    g.beginX = layout->beginX;
    g.beginY = layout->beginY;
    g.endX = layout->endX;
    g.endY = layout->endY;
    g.hintArray = sortedHintArray(tree, tree.path(start, exit));
    g.stats = tree.stats(start, exit);
    g.newestPerMille = newest;
    g.naturalCells = natural;
    const auto problems = problemsOf(g);
    if (!problems.empty()) {
      lastProblem = joinProblems(problems);
      continue;
    }
    const int s = score(g.stats);
    if (!found || s > bestScore) {
      found = true;
      bestScore = s;
      out = std::move(g);
    }
  }
  if (!found) error = name + ": " + lastProblem;
  return found;
}

bool generateCatalogue(std::vector<GeneratedLevel>& out, std::string& error) {
  out.clear();
  for (int mode = 0; mode < kModeCount; ++mode) {
    for (int level = 1; level <= kLevelsPerMode; ++level) {
      GeneratedLevel g;
      if (!generateLevel(mode, level, g, error)) return false;
      out.push_back(std::move(g));
    }
  }
  return true;
}

std::string levelDataSource(const std::vector<GeneratedLevel>& levels) {
  static const char kHex[] = "0123456789ABCDEF";
  static const char* const kModeNames[] = {"Easy", "Normal", "Hard"};
  std::string text =
      "// Wall masks and solution paths of the built-in levels.\n"
      "// Written by tools/level_generator (build target regenerate_levels): do not edit by hand.\n"
      "#include \"maze/levels/level_data.h\"\n"
      "\n"
      "namespace {\n";
  for (const GeneratedLevel& g : levels) {
    const std::string id = std::string(kModeNames[g.mode]) + std::to_string(g.level);
    text += "\n// " + levelClassName(g.mode, g.level) + "\n";
    text += "const char* const k" + id + "Rows[] = {\n";
    for (const auto& row : g.masks) {
      text += "    \"";
      for (int v : row) text += kHex[v & 15];
      text += "\",\n";
    }
    text += "};\n";
    text += "const int k" + id + "Path[] = {";
    for (size_t i = 0; i < g.hintArray.size(); ++i) {
      text += i % 24 == 0 ? "\n    " : " ";
      text += std::to_string(g.hintArray[i]) + ",";
    }
    text += "\n};\n";
  }
  text += "\n}  // namespace\n\nconst LevelData kLevelData[kModeCount][kLevelsPerMode] = {\n";
  int mode = -1;
  for (const GeneratedLevel& g : levels) {
    if (g.mode != mode) {
      if (mode >= 0) text += "    },\n";
      text += "    {\n";
      mode = g.mode;
    }
    const std::string id = std::string(kModeNames[g.mode]) + std::to_string(g.level);
    text += "        {k" + id + "Rows, " + std::to_string(g.masks.size()) + ", " + std::to_string(g.beginX) + ", " +
            std::to_string(g.beginY) + ", " + std::to_string(g.endX) + ", " + std::to_string(g.endY) + ", k" + id +
            "Path, " + std::to_string(g.hintArray.size()) + "},\n";
  }
  if (mode >= 0) text += "    },\n";
  text += "};\n";
  return text;
}

std::string drawLevel(const GeneratedLevel& g) {
  const int h = static_cast<int>(g.masks.size());
  const int w = h ? static_cast<int>(g.masks[0].size()) : 0;
  std::vector<char> onPath(static_cast<size_t>(w * h), 0);
  for (size_t i = 0; i + 1 < g.hintArray.size(); i += 2) onPath[g.hintArray[i] * w + g.hintArray[i + 1]] = 1;
  std::string text;
  for (int z = 0; z < h; ++z) {
    std::string top, mid;
    for (int x = 0; x < w; ++x) {
      const int v = g.masks[z][x];
      top += "+";
      top += (v & 1) ? "---" : "   ";
      mid += (v & 8) ? "|" : " ";
      mid += onPath[z * w + x] ? " o " : "   ";
    }
    top += "+\n";
    mid += (g.masks[z][w - 1] & 2) ? "|\n" : " \n";
    text += top + mid;
  }
  for (int x = 0; x < w; ++x) text += "+---";
  text += "+\n";
  return text;
}
