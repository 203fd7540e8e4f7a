/*
 * Saves mazes made with the editor into numbered slots of a settings store and checks that they
 * come back equal, that refused mazes leave nothing behind and that bad stored values are reported
 * for their own slot alone. The mazes come from drawn(), which makes real edits, so their walls
 * and ends are ones the editor produces. One test closes and reopens a SQLite file to prove the
 * values last; the others work on a store in memory, one of which counts batches and writes. Slots
 * run from 0 to 49, and -1 asks for a free one.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/settings_store.h"
#include "maze/editor/maze_editor.h"
#include "maze/own/own_maze_store.h"
#include "platform/native/sqlite_settings_store.h"

using namespace corridors;

namespace {

namespace fs = std::filesystem;

// Edits a fresh grid into a maze: a wall line from (1, 0) down column 1's west side, stopping short.
OwnMaze drawn(const std::string& name, int w, int h) {
  MazeEditor e(w, h);
  e.beginDrag({1, 0, 3});
  // For a height of 6 this covers rows 1 to 4, so row 5 stays open between columns 0 and 1; a full
  // line would cut column 0 off from the rest.
  for (int z = 1; z < h - 1; ++z) e.dragOver({1, z, 3});
  e.endDrag();
  e.toggleWall({w - 2, 1, 2});
  OwnMaze m;
  // The name goes in unchecked, so tests can hand saveOwnMaze names it must refuse.
  m.name = name;
  m.masks = e.masks();
  m.beginX = e.beginX();
  m.beginY = e.beginY();
  m.endX = e.endX();
  m.endY = e.endY();
  return m;
}

// Counts what a save does to the store: every write must fall inside one batch.
class CountingStore : public eng::MemorySettingsStore {
 public:
  // The depth must be exactly 1: a write with no batch open and a write inside a nested batch both
  // count as outside.
  void setInt(const std::string& key, int value) override {
    ++writes;
    if (depth != 1) ++writesOutsideOneBatch;
    MemorySettingsStore::setInt(key, value);
  }
  void beginBatch() override {
    ++depth;
    ++batches;
  }
  void endBatch() override { --depth; }
  int depth = 0, batches = 0, writes = 0, writesOutsideOneBatch = 0;
};

class OwnMazeFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X's in place, so it needs a writable string, and the path is known
    // only after the call.
    std::string pattern = (fs::temp_directory_path() / "corridors-own-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::unique_ptr<eng::SettingsStore> open() {
    auto r = platform::SqliteSettingsStore::open((dir / "settings.db").string(), false);
    EXPECT_EQ(r.status, platform::SqliteSettingsStore::OpenStatus::Ok) << r.reason;
    return std::move(r.store);
  }
  fs::path dir;
};

TEST_F(OwnMazeFile, SavedMazesComeBackFromTheFileAsTheyWere) {
  // The 7 x 12 maze would show width and height swapped, 30 x 30 is the largest size allowed, and
  // the last name has letters of more than one byte.
  const OwnMaze mazes[] = {drawn("Spiral", 6, 6), drawn("Grand hall 30", 30, 30), drawn("Café ünder", 7, 12)};
  {
    auto store = open();
    for (int i = 0; i < 3; ++i) {
      std::string error;
      EXPECT_EQ(saveOwnMaze(*store, -1, mazes[i], error), i) << error;
    }
    // Written straight to the key of slot 1, as saving a new maze leaves its best time at 0; the
    // listing must then show 61234 for that slot.
    store->setInt(ownMazeKey(1, "TIME"), 61234);
  }
  auto store = open();
  const auto list = listOwnMazes(*store);
  ASSERT_EQ(list.size(), 3u);
  const std::map<std::string, int> values = store->all();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(mazes[i].name);
    EXPECT_EQ(list[static_cast<std::size_t>(i)].slot, i);
    EXPECT_EQ(list[static_cast<std::size_t>(i)].name, mazes[i].name);
    EXPECT_FALSE(list[static_cast<std::size_t>(i)].damaged);
    EXPECT_EQ(list[static_cast<std::size_t>(i)].width, static_cast<int>(mazes[i].masks[0].size()));
    EXPECT_EQ(list[static_cast<std::size_t>(i)].height, static_cast<int>(mazes[i].masks.size()));
    OwnMaze back;
    std::string problem;
    ASSERT_TRUE(readOwnMaze(values, i, back, problem)) << problem;
    EXPECT_EQ(back.masks, mazes[i].masks);
    EXPECT_EQ(back.beginY, mazes[i].beginY);
    EXPECT_EQ(back.endX, mazes[i].endX);
    // The editor works out par and solvability from the maze read back, as a second opinion on the
    // listing. It starts at 6 x 6, so load() must also take other sizes.
    MazeEditor e(6, 6);
    ASSERT_TRUE(e.load(back.masks, back.beginX, back.beginY, back.endX, back.endY));
    EXPECT_EQ(list[static_cast<std::size_t>(i)].solvable, e.check().solvable);
    EXPECT_EQ(list[static_cast<std::size_t>(i)].par, e.check().par);
  }
  // The comparison above would also pass if both sides said unsolvable with par 0, so one maze is
  // pinned down as solvable.
  EXPECT_TRUE(list[0].solvable);
  EXPECT_GT(list[0].par, 0);
  EXPECT_EQ(list[1].bestTimeMs, 61234);
  EXPECT_EQ(list[0].bestTimeMs, 0);
}

TEST(OwnMazeStore, EachSaveIsOneTransaction) {
  CountingStore store;
  std::string error;
  ASSERT_EQ(saveOwnMaze(store, -1, drawn("One", 30, 30), error), 0) << error;
  EXPECT_EQ(store.batches, 1);
  EXPECT_EQ(store.depth, 0);
  EXPECT_EQ(store.writesOutsideOneBatch, 0);
  // Size, ends, 8 name keys, 30 east rows, 29 south rows and the best time.
  EXPECT_EQ(store.writes, 2 + 8 + 30 + 29 + 1);
  // As many keys as writes, so no key was written twice.
  EXPECT_EQ(store.all().size(), 70u);
}

TEST(OwnMazeStore, SlotsFillFreeAndKeepTheBestTimeOnlyForTheSameMaze) {
  eng::MemorySettingsStore store;
  std::string error;
  for (int i = 0; i < kOwnMazeSlots; ++i)
    ASSERT_EQ(saveOwnMaze(store, -1, drawn("M" + std::to_string(i), 6, 6), error), i);
  EXPECT_EQ(saveOwnMaze(store, -1, drawn("One too many", 6, 6), error), -1);
  EXPECT_EQ(error, "all 50 own mazes are in use");
  EXPECT_EQ(listOwnMazes(store).size(), 50u);

  EXPECT_TRUE(deleteOwnMaze(store, 17));
  EXPECT_FALSE(deleteOwnMaze(store, 17));
  EXPECT_FALSE(deleteOwnMaze(store, 50));
  EXPECT_EQ(listOwnMazes(store).size(), 49u);
  // Slot 17 is the one free slot, so -1 must land there. With all 50 in use again, an index into
  // the list equals the slot number.
  EXPECT_EQ(saveOwnMaze(store, -1, drawn("Back in 17", 8, 6), error), 17);
  EXPECT_EQ(listOwnMazes(store)[17].name, "Back in 17");
  EXPECT_EQ(listOwnMazes(store)[17].width, 8);

  store.setInt(ownMazeKey(3, "TIME"), 5000);
  OwnMaze same = drawn("Renamed", 6, 6);
  EXPECT_EQ(saveOwnMaze(store, 3, same, error), 3);
  EXPECT_EQ(listOwnMazes(store)[3].bestTimeMs, 5000) << "a new name keeps the record";
  // One inner wall is stored twice: as the east bit (2) of cell (2, 2) and the west bit (8) of
  // cell (3, 2). Both must flip, or the walls disagree and the save is refused.
  same.masks[2][2] ^= 2;
  same.masks[2][3] ^= 8;
  EXPECT_EQ(saveOwnMaze(store, 3, same, error), 3) << error;
  EXPECT_EQ(listOwnMazes(store)[3].bestTimeMs, 0) << "other walls: another maze";
}

TEST(OwnMazeStore, BadMazesAreNotSaved) {
  struct Case {
    const char* name;
    OwnMaze maze;
    int slot;
    const char* error;
  };
  OwnMaze open = drawn("Open", 6, 6), tooLong = drawn(std::string(25, 'x'), 6, 6), unnamed = drawn("", 6, 6),
          control = drawn("Tab\there", 6, 6), onExit = drawn("Same", 6, 6);
  open.masks[0][3] &= ~1;
  onExit.beginX = onExit.endX;
  onExit.beginY = onExit.endY;
  // A named string, because the cases keep pointers into it.
  const std::string needs =
      "the maze needs a size of 6 to 30, a closed border, walls that agree, and start and exit apart on the grid";
  const Case cases[] = {
      {"open border", open, -1, needs.c_str()},
      {"name too long", tooLong, -1, "a name of 1 to 24 bytes is needed"},
      {"no name", unnamed, -1, "a name of 1 to 24 bytes is needed"},
      {"control character", control, -1, "the name holds a control character"},
      {"start on the exit", onExit, -1, needs.c_str()},
      {"no such slot", drawn("Fine", 6, 6), 50, "no own maze slot 50"},
      {"negative slot", drawn("Fine", 6, 6), -2, "no own maze slot -2"},
  };
  for (const Case& c : cases) {
    // A new store for each case, so an empty one afterwards proves that the refused save wrote
    // nothing.
    eng::MemorySettingsStore store;
    std::string error;
    EXPECT_EQ(saveOwnMaze(store, c.slot, c.maze, error), -1) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
    EXPECT_TRUE(store.all().empty()) << c.name;
  }
}

TEST(OwnMazeStore, MalformedStoredMazesAreListedAsDamagedWithTheirName) {
  struct Case {
    const char* key;  // of slot 1
    int value;        // or the key removed with kRemove
    const char* name;
    const char* problem;
  };
  constexpr int kRemove = -999;
  // SIZE packs format, height and width from the high bits down, so 1, 6, 40 reads as 40x6. ENDS
  // packs two cell numbers, 0 to 35 on a 6 x 6 grid, so 36 is just off it. A row has 5 inner east
  // sides, bits 0 to 4, so bit 5 is out of range. NAME keys hold three bytes each, so damage in
  // NAME1 still leaves "Sec".
  const Case cases[] = {
      {"SIZE", 2 << 16 | 6 << 8 | 6, "Second", "unknown format 2"},
      {"SIZE", 1 << 16 | 6 << 8 | 40, "Second", "size 40x6 out of range"},
      {"SIZE", -1, "Second", "unknown format -1"},
      {"ENDS", 36, "Second", "start or exit off the grid"},
      {"ENDS", 5 << 16 | 5, "Second",
       "the maze needs a size of 6 to 30, a closed border, walls that agree, and start "
       "and exit apart on the grid"},
      {"ENDS", kRemove, "Second", "start or exit off the grid"},
      {"E3", 1 << 5, "Second", "walls of row 3 missing or out of range"},
      {"E0", kRemove, "Second", "walls of row 0 missing or out of range"},
      {"S4", -5, "Second", "walls of row 4 missing or out of range"},
      {"S5", 1, "Second", ""},  // the last row has no south key: an extra one is ignored
      {"NAME0", -1, "", "damaged name"},
      {"NAME1", 0x07 << 8, "Sec", "damaged name"},
      {"NAME0", 0, "", "damaged name"},
      {"NAME7", kRemove, "Second", "damaged name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.value));
    eng::MemorySettingsStore store;
    std::string error;
    // The damaged maze sits in slot 1 between two sound ones, so trouble spreading either way
    // would show.
    for (const char* name : {"First", "Second", "Third"})
      ASSERT_GE(saveOwnMaze(store, -1, drawn(name, 6, 6), error), 0);
    std::map<std::string, int> values = store.all();
    const std::string key = ownMazeKey(1, "") + c.key;
    if (c.value == kRemove)
      values.erase(key);
    else
      values[key] = c.value;
    const auto list = listOwnMazes(values);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].name, c.name);
    EXPECT_EQ(list[1].damaged, *c.problem != 0);
    EXPECT_EQ(list[1].problem, c.problem);
    EXPECT_FALSE(list[0].damaged || list[2].damaged) << "the others stay sound";
    EXPECT_EQ(list[2].name, "Third");
  }
}

}  // namespace
