// Own mazes as a damaged or edited settings.db may hold them: any integer under any of
// the own-maze keys of a few slots (and a few near-misses). Listing must never crash,
// and every maze it calls sound must read, load into the editor and save back the same.
//
// Input: records of 5 bytes, a key (byte, modulo the key table) and its value (32-bit
// little endian).
#include <string>
#include <vector>

#include "engine/settings_store.h"
#include "fuzz_targets.h"
#include "maze/editor/maze_editor.h"
#include "maze/generator/lab_settings.h"
#include "maze/own/own_maze_store.h"

using namespace corridors;

namespace fuzz {

namespace {

const std::vector<std::string>& keyTable() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    for (int slot : {0, 1, 49}) {
      for (const char* field : {"SIZE", "ENDS", "TIME"}) k.push_back(ownMazeKey(slot, field));
      for (int i = 0; i < 8; ++i) k.push_back(ownMazeKey(slot, "NAME", i));
      for (int z = 0; z < 8; ++z) {
        k.push_back(ownMazeKey(slot, "E", z));
        k.push_back(ownMazeKey(slot, "S", z));
      }
    }
    for (const char* odd : {"OWN50_SIZE", "OWN-1_SIZE", "OWN0_E29", "OWN0_S28", "OWN0_E30", "OWN00_SIZE"})
      k.push_back(odd);
    return k;
  }();
  return keys;
}

}  // namespace

std::string ownMazes(const std::uint8_t* data, std::size_t size) {
  if (size > 5 * 400) return "";
  eng::MemorySettingsStore store;
  const auto& keys = keyTable();
  for (std::size_t at = 0; at + 5 <= size; at += 5) {
    const std::uint32_t raw = static_cast<std::uint32_t>(data[at + 1]) | static_cast<std::uint32_t>(data[at + 2]) << 8 |
                              static_cast<std::uint32_t>(data[at + 3]) << 16 |
                              static_cast<std::uint32_t>(data[at + 4]) << 24;
    store.setInt(keys[data[at] % keys.size()], static_cast<int>(raw));
  }
  const std::map<std::string, int> values = store.all();
  int previous = -1;
  for (const OwnMazeEntry& e : listOwnMazes(store)) {
    if (e.slot <= previous || e.slot >= kOwnMazeSlots) return "slots out of order or range";
    previous = e.slot;
    if (e.name.size() > static_cast<std::size_t>(kOwnMazeNameBytes)) return "a name longer than a name can be";
    if (e.damaged) {
      if (e.problem.empty()) return "a damaged maze without a reason";
      continue;
    }
    if (e.width < kLabMinSize || e.width > kLabMaxSize || e.height < kLabMinSize || e.height > kLabMaxSize)
      return "a sound maze of a size out of range";
    OwnMaze maze;
    std::string problem;
    if (!readOwnMaze(values, e.slot, maze, problem)) return "a listed maze does not read: " + problem;
    MazeEditor editor(6, 6);
    if (!editor.load(maze.masks, maze.beginX, maze.beginY, maze.endX, maze.endY))
      return "a sound maze the editor refuses";
    if (editor.check().solvable != e.solvable || editor.check().par != e.par)
      return "the list's par is not the editor's";
    eng::MemorySettingsStore copy;
    if (saveOwnMaze(copy, e.slot, maze, problem) != e.slot) return "a sound maze does not save: " + problem;
    OwnMaze back;
    if (!readOwnMaze(copy.all(), e.slot, back, problem) || back.masks != maze.masks || back.name != maze.name)
      return "a saved maze reads back otherwise";
  }
  return "";
}

}  // namespace fuzz
