/*
 * Grows a maze from lab settings, the same one for the same settings. generateLabMaze checks them,
 * mixes them into one seed, grows a tree and then opens dead ends. Both steps draw on the same
 * random stream, so changing their order or their draws changes the maze a given seed stands for.
 */
#include "maze/generator/lab_generator.h"

#include <algorithm>
#include <cstdint>

#include "maze/generator/split_mix_random.h"

namespace corridors {

namespace {

constexpr std::uint64_t kLabSeed = 0x4C61624D617A6573ull;
// Mostly depth-first: long corridors, with a few junctions from the random share.
constexpr int kNewestPerMille = 950;

// Each setting gets eight bits of the shape, so the values must have passed labSettingsProblem
// first or they would spill into the next field. Width 10 and height 8 give 10 + 8 * 256 = 2058 in
// the low sixteen bits.
std::uint64_t mixedSeed(const LabSettings& s) {
  // Every setting goes into the seed, so a size or setting change is a new maze, not a
  // crop or a variant of the old one.
  const std::uint64_t shape = static_cast<std::uint64_t>(s.width) | static_cast<std::uint64_t>(s.height) << 8 |
                              static_cast<std::uint64_t>(s.straightness) << 16 |
                              static_cast<std::uint64_t>(s.loops) << 24 |
                              static_cast<std::uint64_t>(kLabGeneratorVersion) << 32;
  SplitMixRandom mix(kLabSeed ^ (static_cast<std::uint64_t>(s.seed) << 20) ^ shape);
  // The shifted seed overlaps the shape from bit 20 up; the second XOR keeps different seeds apart
  // even where the mixed inputs coincide.
  return mix.next() ^ s.seed;
}

std::string outside(const char* name, int value, int low, int high) {
  return std::string(name) + " must be " + std::to_string(low) + " to " + std::to_string(high) + ", got " +
         std::to_string(value);
}

}  // namespace

// A 10 x 8 maze starts at (0, 4) and ends at (9, 3).
ModeLayout labLayout(int width, int height) { return {width, height, 0, height / 2, width - 1, height / 2 - 1}; }

std::string labSettingsProblem(const LabSettings& s) {
  if (s.width < kLabMinSize || s.width > kLabMaxSize) return outside("width", s.width, kLabMinSize, kLabMaxSize);
  if (s.height < kLabMinSize || s.height > kLabMaxSize) return outside("height", s.height, kLabMinSize, kLabMaxSize);
  if (s.straightness < 0 || s.straightness > 100) return outside("straightness", s.straightness, 0, 100);
  if (s.loops < 0 || s.loops > 100) return outside("loops", s.loops, 0, 100);
  return "";
}

LabSettings clampedLabSettings(const LabSettings& s) {
  LabSettings c = s;
  c.width = std::clamp(s.width, kLabMinSize, kLabMaxSize);
  c.height = std::clamp(s.height, kLabMinSize, kLabMaxSize);
  c.straightness = std::clamp(s.straightness, 0, 100);
  c.loops = std::clamp(s.loops, 0, 100);
  return c;
}

bool generateLabMaze(const LabSettings& settings, GeneratedMaze& out, std::string& error) {
  error = labSettingsProblem(settings);
  // On failure out is left untouched and error names the first setting out of range.
  if (!error.empty()) return false;
  const ModeLayout layout = labLayout(settings.width, settings.height);
  SplitMixRandom rng(mixedSeed(settings));
  MazeTree tree(layout.width, layout.height);
  tree.growRuns(rng, kNewestPerMille, settings.straightness);
  tree.openDeadEnds(rng, settings.loops);
  GeneratedMaze g = mazeOfTree(tree, layout, kNewestPerMille, 0);
  g.naturalCells = static_cast<int>(g.hintArray.size() / 2);
  out = std::move(g);
  return true;
}

}  // namespace corridors
