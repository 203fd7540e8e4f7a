#include "level_data_source.h"

#include <stdexcept>

#include "maze/generator/maze_tree.h"
#include "maze/levels/level_catalogue.h"
#include "maze/levels/wall_bits.h"

namespace corridors {

std::string levelDataSource(const std::vector<GeneratedLevel>& levels) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string text =
      "// Wall masks of the built-in levels (their solution paths are found when read).\n"
      "// Written by tools/level_generator (build target regenerate_levels): do not edit by hand.\n"
      "#include \"maze/levels/level_data.h\"\n"
      "\n"
      "namespace corridors {\n"
      "\n"
      "namespace {\n";
  for (const GeneratedLevel& g : levels) {
    const std::string id = std::string(modeAt(g.mode)->name) + std::to_string(g.level);
    text += "\n// " + levelClassName(g.mode, g.level) + "\n";
    text += "const std::uint8_t k" + id + "Walls[] = {";
    const std::vector<std::uint8_t> bits = packWalls(g.masks);
    // The data keeps two sides a cell and no path: both must come back as generated.
    const int width = g.masks.empty() ? 0 : static_cast<int>(g.masks[0].size());
    const WallGrid grid{width, static_cast<int>(g.masks.size()), g.beginX, g.beginY, g.endX, g.endY};
    if (unpackWalls(bits.data(), grid) != g.masks)
      throw std::invalid_argument(id + ": walls that two sides a cell do not hold");
    MazeTree tree(grid.width, grid.height);
    tree.loadWallMasks(g.masks);
    if (tree.hintArray(tree.cell(g.beginX, g.beginY), tree.cell(g.endX, g.endY)) != g.hintArray)
      throw std::invalid_argument(id + ": the solution path is not the maze's one way from start to exit");
    for (size_t i = 0; i < bits.size(); ++i) {
      text += i % 16 == 0 ? "\n    " : " ";
      text += std::string("0x") + kHex[bits[i] >> 4] + kHex[bits[i] & 15] + ",";
    }
    text += "\n};\n";
  }
  // One array per mode, then the table of modes over them.
  std::vector<int> counts;
  for (const GeneratedLevel& g : levels) {
    if (g.mode >= static_cast<int>(counts.size())) {
      if (!counts.empty()) text += "};\n";
      counts.resize(static_cast<size_t>(g.mode) + 1, 0);
      text += "\nconst LevelData k" + std::string(modeAt(g.mode)->name) + "Levels[] = {\n";
    }
    ++counts[static_cast<size_t>(g.mode)];
    const std::string id = std::string(modeAt(g.mode)->name) + std::to_string(g.level);
    const size_t width = g.masks.empty() ? 0 : g.masks[0].size();
    text += "    {k" + id + "Walls, " + std::to_string(width) + ", " + std::to_string(g.masks.size()) + ", " +
            std::to_string(g.beginX) + ", " + std::to_string(g.beginY) + ", " + std::to_string(g.endX) + ", " +
            std::to_string(g.endY) + "},\n";
  }
  if (!counts.empty()) text += "};\n";
  text += "\n}  // namespace\n\nconst ModeLevelData kLevelData[] = {\n";
  for (size_t mode = 0; mode < counts.size(); ++mode)
    text += "    {k" + std::string(modeAt(static_cast<int>(mode))->name) + "Levels, " + std::to_string(counts[mode]) +
            "},\n";
  text += "};\nconst int kLevelDataModes = " + std::to_string(counts.size()) + ";\n";
  text += "\n}  // namespace corridors\n";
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

}  // namespace corridors
