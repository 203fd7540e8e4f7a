/*
 * Stores mazes as integers under per-slot keys and rebuilds them with range checks on the way
 * back. The SIZE key alone decides whether a slot is in use: 0 or missing means free, whatever its
 * other keys hold. Saving validates first and writes each inner wall once, as an east or south
 * bit; reading derives the north and west bits from the neighbours. The listing adds best time and
 * slide route to the readable mazes and keeps damaged slots with their problem.
 */
#include "maze/own/own_maze_store.h"

#include "engine/settings_store.h"
#include "maze/editor/maze_editor.h"
#include "maze/generator/lab_settings.h"
#include "maze/rating/slide_grid.h"

namespace corridors {

namespace {

// Three bytes fill 24 bits of a value, clear of the sign bit. The division rounds down, so the
// byte limit must be a multiple of 3 for a full-length name to fit.
constexpr int kNameKeys = kOwnMazeNameBytes / 3;

// A batch on the given store (SettingsBatch only knows the game's own).
class StoreBatch {
 public:
  explicit StoreBatch(eng::SettingsStore& s) : store_(s) { store_.beginBatch(); }
  // Closing in the destructor ends the batch on every way out of the scope.
  ~StoreBatch() { store_.endBatch(); }
  StoreBatch(const StoreBatch&) = delete;
  StoreBatch& operator=(const StoreBatch&) = delete;

 private:
  eng::SettingsStore& store_;
};

const int* find(const std::map<std::string, int>& values, const std::string& key) {
  const auto it = values.find(key);
  return it == values.end() ? nullptr : &it->second;
}

// The name's bytes up to the first 0; false when a key is missing or out of range, or a
// byte is a control character, or bytes follow the end.
bool readName(const std::map<std::string, int>& values, int slot, std::string& name) {
  name.clear();
  bool ended = false, sound = true;
  for (int k = 0; k < kNameKeys; ++k) {
    const int* v = find(values, ownMazeKey(slot, "NAME", k));
    if (!v || *v < 0 || *v >= (1 << 24)) return false;
    for (int b = 0; b < 3; ++b) {
      // Low byte first: "AB" is stored as 65 + 66 * 256 = 16961, and its third byte, 0, ends the
      // name.
      const int byte = (*v >> (8 * b)) & 0xFF;
      if (byte == 0) {
        ended = true;
      } else if (ended || byte < 32 || byte == 127) {
        sound = false;
        // Bytes gathered before the bad one stay in `name`, so the list can still show them for a
        // damaged slot.
        ended = true;
      } else {
        name += static_cast<char>(byte);
      }
    }
  }
  return sound && !name.empty();
}

bool sameMaze(const OwnMaze& a, const OwnMaze& b) {
  return a.masks == b.masks && a.beginX == b.beginX && a.beginY == b.beginY && a.endX == b.endX && a.endY == b.endY;
}

}  // namespace

// Gives "OWN2_SIZE" without an index and "OWN2_E5" with index 5; a negative index means none.
std::string ownMazeKey(int slot, const char* field, int index) {
  std::string key = "OWN" + std::to_string(slot) + "_" + field;
  if (index >= 0) key += std::to_string(index);
  return key;
}

bool readOwnMaze(const std::map<std::string, int>& values, int slot, OwnMaze& out, std::string& problem) {
  out = OwnMaze{};
  const int* size = find(values, ownMazeKey(slot, "SIZE"));
  if (!size || *size == 0) {
    problem = "free";
    return false;
  }
  // Read ahead of the format and size checks so that a slot failing those still has a name to
  // list.
  const bool named = readName(values, slot, out.name);
  // Width is the low byte, height the next, format the rest: 10 wide and 8 high makes 8 * 256 + 10
  // = 2058 below the format.
  const int w = *size & 0xFF, h = (*size >> 8) & 0xFF, format = *size >> 16;
  if (format != kOwnMazeFormat) {
    problem = "unknown format " + std::to_string(format);
    return false;
  }
  if (w < kLabMinSize || w > kLabMaxSize || h < kLabMinSize || h > kLabMaxSize) {
    problem = "size " + std::to_string(w) + "x" + std::to_string(h) + " out of range";
    return false;
  }
  if (!named) {
    problem = "damaged name";
    return false;
  }
  const int* ends = find(values, ownMazeKey(slot, "ENDS"));
  const int cells = w * h;
  if (!ends || *ends < 0 || (*ends & 0xFFFF) >= cells || (*ends >> 16) >= cells) {
    problem = "start or exit off the grid";
    return false;
  }
  const int begin = *ends & 0xFFFF, end = *ends >> 16;
  out.masks.assign(static_cast<std::size_t>(h), std::vector<int>(static_cast<std::size_t>(w), 0));
  for (int z = 0; z < h; ++z) {
    const int* east = find(values, ownMazeKey(slot, "E", z));
    const int* south = z + 1 < h ? find(values, ownMazeKey(slot, "S", z)) : nullptr;
    // The border is not stored: a row has w - 1 east bits and w south bits, and the last row has
    // no S key. At width 10, E must be below 512 and S below 1024.
    if (!east || *east < 0 || *east >= (1 << (w - 1)) || (z + 1 < h && (!south || *south < 0 || *south >= (1 << w)))) {
      problem = "walls of row " + std::to_string(z) + " missing or out of range";
      return false;
    }
    for (int x = 0; x < w; ++x) {
      int& v = out.masks[static_cast<std::size_t>(z)][static_cast<std::size_t>(x)];
      if (x == w - 1 || ((*east >> x) & 1)) v |= 2;
      // The last-row test has to come first, as `south` is null there.
      if (z == h - 1 || ((*south >> x) & 1)) v |= 4;
      if (z == 0) v |= 1;
      if (x == 0) v |= 8;
      // West and north copy the left and upper neighbours' bits, so cells must be filled left to
      // right, top to bottom.
      if (x > 0 && (out.masks[static_cast<std::size_t>(z)][static_cast<std::size_t>(x - 1)] & 2)) v |= 8;
      if (z > 0 && (out.masks[static_cast<std::size_t>(z - 1)][static_cast<std::size_t>(x)] & 4)) v |= 1;
    }
  }
  // Cell numbers count row by row: at width 10, cell 23 is column 3, row 2.
  out.beginX = begin % w;
  out.beginY = begin / w;
  out.endX = end % w;
  out.endY = end / w;
  problem = ownMazeProblem(out);
  return problem.empty();
}

std::vector<OwnMazeEntry> listOwnMazes(const std::map<std::string, int>& values) {
  std::vector<OwnMazeEntry> list;
  for (int slot = 0; slot < kOwnMazeSlots; ++slot) {
    OwnMaze maze;
    std::string problem;
    const bool ok = readOwnMaze(values, slot, maze, problem);
    // Matches the exact text readOwnMaze sets for an empty slot; the two must change together.
    if (!ok && problem == "free") continue;
    OwnMazeEntry e;
    e.slot = slot;
    e.name = maze.name;
    const int* time = find(values, ownMazeKey(slot, "TIME"));
    e.bestTimeMs = time && *time > 0 ? *time : 0;
    if (!ok) {
      e.damaged = true;
      e.problem = problem;
    } else {
      e.height = static_cast<int>(maze.masks.size());
      e.width = static_cast<int>(maze.masks[0].size());
      const SlideRoute route =
          bestSlideRoute(SlideGrid::fromRows(maze.masks, maze.beginX, maze.beginY, maze.endX, maze.endY));
      e.solvable = route.solvable;
      e.par = route.par;
    }
    list.push_back(e);
  }
  return list;
}

std::vector<OwnMazeEntry> listOwnMazes(eng::SettingsStore& store) { return listOwnMazes(store.all()); }

std::string ownMazeProblem(const OwnMaze& m) {
  if (m.name.empty() || m.name.size() > static_cast<std::size_t>(kOwnMazeNameBytes))
    return "a name of 1 to " + std::to_string(kOwnMazeNameBytes) + " bytes is needed";
  for (unsigned char c : m.name)
    if (c < 32 || c == 127) return "the name holds a control character";
  // The probe exists only for the verdict of its load and is then dropped.
  MazeEditor probe(kLabMinSize, kLabMinSize);
  if (!probe.load(m.masks, m.beginX, m.beginY, m.endX, m.endY))
    return "the maze needs a size of 6 to 30, a closed border, walls that agree, and start and exit apart on the grid";
  return "";
}

int saveOwnMaze(eng::SettingsStore& store, int slot, const OwnMaze& maze, std::string& error) {
  error = ownMazeProblem(maze);
  if (!error.empty()) return -1;
  const std::map<std::string, int> values = store.all();
  if (slot == -1) {
    for (int s = 0; s < kOwnMazeSlots && slot == -1; ++s) {
      const int* size = find(values, ownMazeKey(s, "SIZE"));
      // Setting `slot` also ends the loop, so the lowest free slot is taken.
      if (!size || *size == 0) slot = s;
    }
    if (slot == -1) {
      error = "all " + std::to_string(kOwnMazeSlots) + " own mazes are in use";
      return -1;
    }
  } else if (slot < 0 || slot >= kOwnMazeSlots) {
    error = "no own maze slot " + std::to_string(slot);
    return -1;
  }
  OwnMaze before;
  std::string unused;
  // The name is not compared, so renaming keeps the best time, while a changed wall, start or exit
  // resets it. A free or damaged slot resets it too, because deletion leaves the old TIME behind.
  const bool keepTime = readOwnMaze(values, slot, before, unused) && sameMaze(before, maze);

  const int h = static_cast<int>(maze.masks.size()), w = static_cast<int>(maze.masks[0].size());
  StoreBatch batch(store);
  store.setInt(ownMazeKey(slot, "SIZE"), kOwnMazeFormat << 16 | h << 8 | w);
  store.setInt(ownMazeKey(slot, "ENDS"), (maze.beginY * w + maze.beginX) | (maze.endY * w + maze.endX) << 16);
  for (int k = 0; k < kNameKeys; ++k) {
    int v = 0;
    for (int b = 0; b < 3; ++b) {
      const std::size_t i = static_cast<std::size_t>(3 * k + b);
      if (i < maze.name.size()) v |= static_cast<unsigned char>(maze.name[i]) << (8 * b);
    }
    // Every name key is written, with zeros past the end, so a shorter name leaves no bytes of a
    // longer one.
    store.setInt(ownMazeKey(slot, "NAME", k), v);
  }
  for (int z = 0; z < h; ++z) {
    int east = 0, south = 0;
    for (int x = 0; x < w; ++x) {
      const int v = maze.masks[static_cast<std::size_t>(z)][static_cast<std::size_t>(x)];
      // Border walls are left out, since readOwnMaze refuses a row value with the last column's
      // east bit.
      if (x + 1 < w && (v & 2)) east |= 1 << x;
      if (z + 1 < h && (v & 4)) south |= 1 << x;
    }
    store.setInt(ownMazeKey(slot, "E", z), east);
    if (z + 1 < h) store.setInt(ownMazeKey(slot, "S", z), south);
  }
  if (!keepTime) store.setInt(ownMazeKey(slot, "TIME"), 0);
  return slot;
}

bool deleteOwnMaze(eng::SettingsStore& store, int slot) {
  if (slot < 0 || slot >= kOwnMazeSlots || store.getInt(ownMazeKey(slot, "SIZE"), 0) == 0) return false;
  // Clearing SIZE is enough to free the slot; the other keys keep their values until a later save
  // overwrites them.
  store.setInt(ownMazeKey(slot, "SIZE"), 0);
  return true;
}

}  // namespace corridors
