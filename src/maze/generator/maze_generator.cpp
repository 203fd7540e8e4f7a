/*
 * Grows several candidate mazes for one request and keeps the highest-scoring one that passes the
 * level rules. Each attempt grows a tree, reshapes its path when a length is asked for, exports it
 * through mazeOfTree and checks it with mazeProblems before scoring. The output maze is written
 * only by candidates that passed, so a failed call leaves it as it was.
 */
#include "maze/generator/maze_generator.h"

#include <algorithm>
#include <utility>

#include "maze/generator/split_mix_random.h"
#include "maze/levels/level.h"
#include "maze/levels/level_check.h"

namespace corridors {

namespace {

// Mostly depth-first growth: long winding corridors; the random share adds junctions.
constexpr int kNewestSchedule[] = {1000, 950, 900, 850};

// Carries a generated maze's fields into checkMazeInvariants; init has nothing to do because
// mazeProblems sets the fields itself.
class CheckedLevel final : public Level {
 public:
  void init() override {}
};

// Higher is better: side branches that lead far away are real wrong turns;
// one- or two-cell stubs only clutter the corridors.
int score(const MazeStats& s) {
  // Two deep branches, one shallow one, one stub and a longest dead end of 12 cells score 20 - 4 -
  // 1 + 12 = 27.
  return 10 * s.deepSideBranches - 4 * s.shallowSideBranches - s.shortStubs + s.longestDeadEnd;
}

}  // namespace

std::string joinProblems(const std::vector<std::string>& problems) {
  std::string text;
  for (const auto& p : problems) text += (text.empty() ? "" : "; ") + p;
  return text;
}

std::vector<std::string> mazeProblems(const GeneratedMaze& g, const ModeLayout& layout, int expectedHintLength) {
  CheckedLevel level;
  level.array2D = g.masks;
  level.POS_BEGIN = glm::vec2(g.beginX, g.beginY);
  level.POS_END = glm::vec2(g.endX, g.endY);
  level.HintArray = g.hintArray;
  level.HEIGHT = static_cast<int>(g.masks.size());
  level.WIDTH = g.masks.empty() ? 0 : static_cast<int>(g.masks[0].size());
  return checkMazeInvariants(level, layout, expectedHintLength);
}

GeneratedMaze mazeOfTree(const MazeTree& tree, const ModeLayout& layout, int newestPerMille, int naturalCells) {
  const int start = tree.cell(layout.beginX, layout.beginY);
  const int exit = tree.cell(layout.endX, layout.endY);
  GeneratedMaze g;
  g.masks = tree.wallMasks(start, exit);
  g.beginX = layout.beginX;
  g.beginY = layout.beginY;
  g.endX = layout.endX;
  g.endY = layout.endY;
  g.hintArray = tree.hintArray(start, exit);
  g.stats = tree.stats(start, exit);
  g.newestPerMille = newestPerMille;
  g.naturalCells = naturalCells;
  return g;
}

bool generateMaze(const MazeRequest& request, GeneratedMaze& out, std::string& error) {
  const ModeLayout& layout = request.layout;
  SplitMixRandom seeds(request.seed);
  bool found = false;
  int bestScore = 0;
  std::string lastProblem = "no attempt reached the path length";
  for (int attempt = 0; attempt < request.attempts; ++attempt) {
    // Each attempt has its own generator, so the count of numbers one attempt draws does not shift
    // the mazes of later attempts.
    SplitMixRandom rng(seeds.next());
    const int newest = kNewestSchedule[attempt % 4];
    MazeTree tree(layout.width, layout.height);
    tree.grow(rng, newest);
    const int start = tree.cell(layout.beginX, layout.beginY);
    const int exit = tree.cell(layout.endX, layout.endY);
    const int natural = static_cast<int>(tree.path(start, exit).size());
    if (request.targetCells > 0 && !tree.reshapePath(start, exit, request.targetCells, rng, request.reshapeSteps))
      continue;

    GeneratedMaze g = mazeOfTree(tree, layout, newest, natural);
    // The hint array holds two numbers per path cell, hence the doubling; a target of 0 stays 0
    // and accepts any length.
    const auto problems = mazeProblems(g, layout, request.targetCells * 2);
    if (!problems.empty()) {
      lastProblem = joinProblems(problems);
      continue;
    }
    const int s = score(g.stats);
    // The strict comparison keeps the earliest of equally scored attempts, so the result depends
    // on attempt order.
    if (!found || s > bestScore) {
      found = true;
      bestScore = s;
      out = std::move(g);
    }
  }
  if (!found) error = lastProblem;
  return found;
}

}  // namespace corridors
