/*
 * Checks the level catalogue, the rule checker and the text dump against each other and against
 * data written out here. A level comes from Level::initLevel empty and gets its size, grid, path
 * and end points from init(). The catalogue tests compare these with pinned facts and with a
 * separate walk through the maze; the checker test damages copies of a sound level to see each
 * rule reported; the dump tests compare text and line counts. Grids are indexed [row][column], and
 * a cell's bits 1, 2, 4 and 8 mark walls to the north, east, south and west.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "game/mode_table.h"
#include "maze/levels/level.h"
#include "maze/levels/level_check.h"
#include "maze/levels/level_classes.h"
#include "maze/levels/level_dump.h"

using namespace corridors;

namespace {

// The shipped first level, written out independently of the generator's copy.
const std::vector<std::string> kEasy1Rows = {
    "B915795553D3953D5393", "AAC556D13C3AABC5546A", "AC53D13AC3C28697953E", "C53C3EAAB87AA9456BC3",
    "9147C3C2C296AC3D3A92", "AC395692BAC5456906AA", "C7AAD16C6C553D12E96E", "956C3E955555456E9693",
    "AD53C3C5179553D3A96C", "45387C5543C39696C693", "B92817913C3AA945556E", "C2C6E96A87C6C4555393",
    "94555692C57939553C6A", "C3D3956A9796C293C53A", "BC52C53C69453AAE93C2", "853A93C396D56AC56C3A",
    "A96C6C3AC5393AB9396A", "EC55556C556EC6C6C456",
};
// One list per grid row, holding the columns of that row's path cells in ascending order. The
// lists hold 149 cells together, which gives the 298 integers expected of HintArray. Row 9 starts
// with the entrance column 0, and row 8 ends with the exit column 19.
const std::vector<std::vector<int>> kEasy1PathColumns = {
    {1, 2, 5, 6, 7, 8, 9},
    {1, 2, 3, 4, 5, 9, 10},
    {1, 2, 3, 10, 11, 16, 17, 18},
    {3, 4, 11, 13, 14, 15, 16, 18, 19},
    {4, 5, 10, 11, 13, 14, 18, 19},
    {3, 4, 5, 10, 11, 12, 13, 14, 18},
    {3, 17, 18},
    {3, 4, 16, 17, 18, 19},
    {4, 5, 10, 11, 12, 13, 16, 17, 18, 19},
    {0, 1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 17},
    {1, 2, 6, 7, 9, 10, 11, 12},
    {1, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19},
    {1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15, 16, 17, 18, 19},
    {4, 5, 6, 10, 11, 12, 13, 16, 17, 18, 19},
    {4, 5, 6, 9, 10, 18, 19},
    {6, 7, 8, 9},
    {7, 8, 9, 10},
    {7, 8, 9, 10},
};

// Flattens the lists into row, column pairs in the order HintArray uses, so the result begins 0,
// 1, 0, 2, 0, 5.
std::vector<int> easy1HintArray() {
  std::vector<int> flat;
  for (size_t row = 0; row < kEasy1PathColumns.size(); ++row)
    for (int column : kEasy1PathColumns[row]) {
      flat.push_back(static_cast<int>(row));
      flat.push_back(column);
    }
  return flat;
}

// Each character is one hexadecimal digit and becomes one wall mask: B is 11 = 1 + 2 + 8, walled
// north, east and west and open to the south.
std::vector<std::vector<int>> gridOf(const std::vector<std::string>& rows) {
  std::vector<std::vector<int>> grid;
  for (const auto& row : rows) {
    grid.emplace_back();
    for (char c : row) grid.back().push_back(std::stoi(std::string(1, c), nullptr, 16));
  }
  return grid;
}

// Filled by position, so the field order must match the rows of kModes. Begin and end are column
// first, then row, the reverse of HintArray's pairs.
struct ModeFacts {
  int width, height, beginX, beginY, endX, endY;
  // One entry per level, counted in integers and so twice the number of path cells; the number of
  // entries is also the expected level count.
  std::vector<int> hintLengths;
};

const ModeFacts kModes[3] = {
    {20, 18, 0, 9, 19, 8, {298, 262, 270, 230, 218, 194, 214, 198, 190, 170,
                           214, 154, 158, 150, 158, 142, 142, 126, 110, 150}},
    {23, 20, 0, 10, 22, 9, {460, 308, 288, 292, 244, 280, 276, 280, 244, 244,
                            196, 200, 192, 216, 180, 204, 144, 148, 108, 140}},
    {25, 22, 0, 11, 24, 10, {436, 408, 316, 372, 296, 276, 288, 304, 252, 236,
                             252, 272, 208, 248, 232, 224, 212, 212, 168, 160}},
};

// Gives null for a level the catalogue does not have; init runs only on a real one.
std::unique_ptr<Level> filled(int mode, int level) {
  auto lv = Level::initLevel(mode, level);
  if (lv) lv->init();
  return lv;
}

// Walks the open sides depth-first from the start and returns the start-to-exit
// cells as sorted (row, column) pairs: a second opinion beside the level checks.
std::vector<int> walkedPath(const Level& lv) {
  // The index is also the wall bit: direction d is closed when 1 << d is set, and (d + 2) % 4 is
  // the opposite direction. Row numbers grow to the south, so north is -1.
  const int dx[4] = {0, 1, 0, -1}, dz[4] = {-1, 0, 1, 0};
  const int ex = static_cast<int>(lv.POS_END.x), ez = static_cast<int>(lv.POS_END.y);
  std::vector<std::pair<int, int>> trail;
  // Each call adds its cell and removes it again if no way onward reaches the exit, so a
  // successful walk leaves just the route in trail. It excludes the way back but keeps no record
  // of visited cells, which is enough only while the maze has no loops. The start passes -1, which
  // matches no direction.
  std::function<bool(int, int, int)> walk = [&](int x, int z, int cameFrom) {
    trail.emplace_back(z, x);
    if (x == ex && z == ez) return true;
    for (int d = 0; d < 4; ++d) {
      const int nx = x + dx[d], nz = z + dz[d];
      // The range test is needed because the entrance and the exit are open sides that lead off
      // the grid.
      if (d == cameFrom || (lv.array2D[z][x] & (1 << d)) || nx < 0 || nz < 0 || nx >= lv.WIDTH || nz >= lv.HEIGHT)
        continue;
      if (walk(nx, nz, (d + 2) % 4)) return true;
    }
    trail.pop_back();
    return false;
  };
  walk(static_cast<int>(lv.POS_BEGIN.x), static_cast<int>(lv.POS_BEGIN.y), -1);
  // Pairs were stored row first, so sorting turns walking order into the row-by-row order of
  // HintArray. If the exit was never reached, trail is empty and so is the result.
  std::sort(trail.begin(), trail.end());
  std::vector<int> flat;
  for (const auto& [row, column] : trail) {
    flat.push_back(row);
    flat.push_back(column);
  }
  return flat;
}

}  // namespace

// The first three modes are the shipped sixty levels, pinned here; any later mode of the
// table keeps the same rules with its own row's size and path lengths.
TEST(LevelCatalogue, EveryLevelKeepsTheRules) {
  std::set<std::type_index> classes;
  std::set<std::vector<std::vector<int>>> grids;
  size_t total = 0;
  // A fatal check, because the test goes on to rely on the three pinned modes being there.
  ASSERT_GE(modeCount(), 3);
  for (int mode = 0; mode < modeCount(); ++mode) {
    const ModeLayout& layout = modeAt(mode)->layout;
    // A later mode supplies its expected values from its own table row, so for it the size checks
    // compare the built level with the table.
    const ModeFacts facts = mode < 3 ? kModes[mode] : ModeFacts{layout.width,
                                                                layout.height,
                                                                layout.beginX,
                                                                layout.beginY,
                                                                layout.endX,
                                                                layout.endY,
                                                                modeAt(mode)->hintLengths};
    ASSERT_EQ(levelCount(mode), static_cast<int>(facts.hintLengths.size()));
    for (int number = 1; number <= levelCount(mode); ++number, ++total) {
      SCOPED_TRACE("mode " + std::to_string(mode) + " level " + std::to_string(number));
      auto lv = filled(mode, number);
      ASSERT_NE(lv, nullptr);
      // Collects the dynamic type of each shipped level; sixty distinct types at the end prove
      // that no two levels share a class.
      if (mode < 3) classes.insert(typeid(*lv));
      grids.insert(lv->array2D);

      EXPECT_EQ(lv->WIDTH, facts.width);
      EXPECT_EQ(lv->HEIGHT, facts.height);
      EXPECT_EQ(lv->POS_BEGIN, glm::vec2(facts.beginX, facts.beginY));
      EXPECT_EQ(lv->POS_END, glm::vec2(facts.endX, facts.endY));
      // Level numbers start at 1, the list at 0.
      EXPECT_EQ(static_cast<int>(lv->HintArray.size()), facts.hintLengths[number - 1]);
      EXPECT_EQ(checkLevelInvariants(*lv, mode, number), std::vector<std::string>{});
      EXPECT_EQ(lv->HintArray, walkedPath(*lv));
    }
  }
  EXPECT_EQ(classes.size(), 60u);
  // The set drops equal grids, so matching the total means no two levels have the same maze.
  EXPECT_EQ(grids.size(), total);
}

TEST(LevelCatalogue, Easy1IsTheShippedLevel) {
  auto lv = filled(0, 1);
  ASSERT_NE(lv, nullptr);
  EXPECT_NE(dynamic_cast<LevelEasy1*>(lv.get()), nullptr);
  EXPECT_EQ(lv->array2D, gridOf(kEasy1Rows));
  EXPECT_EQ(lv->HintArray, easy1HintArray());
  ASSERT_EQ(lv->HintArray.size(), 298u);
  EXPECT_EQ(std::vector<int>(lv->HintArray.begin(), lv->HintArray.begin() + 6), (std::vector<int>{0, 1, 0, 2, 0, 5}));
  EXPECT_EQ(std::vector<int>(lv->HintArray.end() - 4, lv->HintArray.end()), (std::vector<int>{17, 9, 17, 10}));
  // The mask at row 9, column 0 is 4, so the west bit 8 is clear. At row 8, column 19 it is C, or
  // 12 = 8 + 4, so the east bit 2 is clear.
  EXPECT_EQ(lv->array2D[9][0] & 8, 0);   // entrance
  EXPECT_EQ(lv->array2D[8][19] & 2, 0);  // exit
}

TEST(LevelCatalogue, InitLevelGivesNothingOutsideTheCatalogue) {
  const int past = modeCount();  // 3 while the table holds the shipped modes only
  // Levels are numbered from 1 to 20 in the shipped modes, so both 0 and 21 fall outside, as do
  // modes below 0 and at modeCount().
  const std::pair<int, int> outside[] = {{0, 0}, {0, 21}, {past, 1}, {-1, 1}, {past, 0}, {2, 21}};
  for (const auto& [mode, number] : outside)
    EXPECT_EQ(Level::initLevel(mode, number), nullptr) << mode << "/" << number;
  EXPECT_NE(dynamic_cast<LevelHard20*>(Level::initLevel(2, 20).get()), nullptr);
}

TEST(LevelCatalogue, LevelIsEmptyUntilInitAndInitRefills) {
  auto lv = Level::initLevel(1, 20);
  // Must be a fatal check: the static_cast below relies on this type.
  ASSERT_NE(dynamic_cast<LevelNormal20*>(lv.get()), nullptr);
  EXPECT_EQ(lv->WIDTH, 0);
  EXPECT_EQ(lv->HEIGHT, 0);
  EXPECT_TRUE(lv->array2D.empty());
  EXPECT_TRUE(lv->HintArray.empty());
  EXPECT_EQ(lv->POS_BEGIN, glm::vec2(0.0f));
  EXPECT_EQ(lv->POS_END, glm::vec2(0.0f));

  lv->init();
  const LevelNormal20 first = static_cast<LevelNormal20&>(*lv);
  // Spoils a cell, the row count, the path and the start, so an init() that appended to old data
  // or skipped a filled member would be caught.
  lv->array2D[0][0] = 99;
  lv->array2D.pop_back();
  lv->HintArray.clear();
  lv->POS_BEGIN = glm::vec2(5.0f);
  lv->init();
  EXPECT_EQ(lv->array2D, first.array2D);
  EXPECT_EQ(lv->HintArray, first.HintArray);
  EXPECT_EQ(lv->POS_BEGIN, first.POS_BEGIN);
  EXPECT_EQ(lv->HEIGHT, 20);
  EXPECT_EQ(lv->WIDTH, 23);
}

// Each case damages a fresh copy of one sound level and looks for its message among the reported
// problems. One kind of damage may break several rules, so other messages are allowed beside the
// expected one.
TEST(LevelCheck, ReportsEachBrokenRule) {
  auto source = filled(0, 2);
  const LevelEasy2 sound = static_cast<LevelEasy2&>(*source);
  ASSERT_TRUE(checkLevelInvariants(sound, 0, 2).empty());

  // Two cells off the path but next to each other with a wall between them, for a loop.
  std::vector<char> onPath(20 * 18, 0);
  // Flattens row and column into row * 20 + column, the Easy width; row 2, column 3 is entry 43.
  for (size_t i = 0; i < sound.HintArray.size(); i += 2) onPath[sound.HintArray[i] * 20 + sound.HintArray[i + 1]] = 1;
  int loopX = -1, loopZ = -1;
  // Takes the first match away from the borders. x stays at 17 or below, so the neighbour at x + 1
  // is an inner cell too. loopX doubles as the stop flag for both loops.
  for (int z = 1; z < 17 && loopX < 0; ++z)
    for (int x = 1; x < 18 && loopX < 0; ++x)
      if ((sound.array2D[z][x] & 2) && !onPath[z * 20 + x]) loopX = x, loopZ = z;
  ASSERT_GE(loopX, 0);
  const int pathZ = sound.HintArray[0], pathX = sound.HintArray[1];  // first path cell in row order

  // reported is a fragment to search for, not the whole message.
  struct Case {
    const char* what;
    std::function<void(Level&)> spoil;
    const char* reported;
  };
  // Wall edits use the bit values: 15 sets all four, and flipping 2 in one cell leaves the
  // neighbour's 8 as it was, so the two disagree. Dropping a path cell removes a row and column
  // pair, which takes HintArray from 262 to 260 integers.
  const Case cases[] = {
      {"walled on all sides", [](Level& l) { l.array2D[4][4] = 15; }, "has value 15"},
      {"wall on one side only", [](Level& l) { l.array2D[5][5] ^= 2; }, "disagrees with its neighbour"},
      {"north border open", [](Level& l) { l.array2D[0][3] &= ~1; }, "north border open"},
      {"east border open", [](Level& l) { l.array2D[3][19] &= ~2; }, "east border open"},
      {"entrance walled", [](Level& l) { l.array2D[9][0] |= 8; }, "entrance (0, 9) is walled"},
      {"a loop",
       [&](Level& l) {
         // Opens the wall from both cells, east bit here and west bit in the neighbour, so the
         // masks still agree and the extra passage is what remains wrong.
         l.array2D[loopZ][loopX] &= ~2;
         l.array2D[loopZ][loopX + 1] &= ~8;
       },
       "open sides between cells"},
      {"a cut passage",
       [&](Level& l) {
         for (int d = 0; d < 4; ++d) {  // wall the first path cell in on every side
           const int dx[4] = {0, 1, 0, -1}, dz[4] = {-1, 0, 1, 0};
           const int nx = pathX + dx[d], nz = pathZ + dz[d];
           l.array2D[pathZ][pathX] |= 1 << d;
           // The first path cell may lie on a border, so the neighbour is updated only inside the
           // 20 by 18 grid. Setting its opposite bit keeps the two masks in agreement.
           if (nx >= 0 && nz >= 0 && nx < 20 && nz < 18) l.array2D[nz][nx] |= 1 << ((d + 2) % 4);
         }
       },
       "cannot be reached from the start"},
      {"path in walking order",
       [](Level& l) {
         // Swaps the first two cells as whole pairs; the cells stay the same and just their order
         // is wrong.
         std::swap(l.HintArray[0], l.HintArray[2]);
         std::swap(l.HintArray[1], l.HintArray[3]);
       },
       "HintArray is not the solution path"},
      {"path cell missing", [](Level& l) { l.HintArray.resize(l.HintArray.size() - 2); }, "HintArray has 260 integers"},
      {"start moved", [](Level& l) { l.POS_BEGIN = glm::vec2(0, 8); }, "POS_BEGIN is not (0, 9)"},
      {"row missing", [](Level& l) { l.array2D.pop_back(); }, "array2D does not have HEIGHT rows"},
  };
  for (const Case& c : cases) {
    // Copied anew for each case so that damage does not add up.
    LevelEasy2 broken = sound;
    c.spoil(broken);
    const auto problems = checkLevelInvariants(broken, 0, 2);
    const bool found = std::any_of(problems.begin(), problems.end(),
                                   [&](const std::string& p) { return p.find(c.reported) != std::string::npos; });
    EXPECT_TRUE(found) << c.what << ": no problem mentions \"" << c.reported << "\"";
  }
  // A level that passes as mode 0 must fail as mode 1, whose size and end points differ.
  EXPECT_FALSE(checkLevelInvariants(sound, 1, 2).empty()) << "an Easy level is no Normal level";
}

TEST(LevelDump, WritesHeaderGridAndPathLine) {
  // After the word level come mode, level number, width, height, start column and row, then exit
  // column and row.
  std::string expected = "level 0 1 20 18 0 9 19 8\n";
  for (const auto& row : kEasy1Rows) expected += row + "\n";
  expected += "path";
  for (int v : easy1HintArray()) expected += " " + std::to_string(v);
  expected += "\n";
  EXPECT_EQ(dumpLevels(0, 1), expected);
}

TEST(LevelDump, SelectsByModeAndLevel) {
  // Reduces a dump to its "level mode number" prefixes plus a final entry with the line count, so
  // the result is one longer than the number of levels.
  const auto headers = [](const std::string& text) {
    std::vector<std::string> found;
    size_t lines = 0;
    for (size_t at = 0; at < text.size();) {
      const size_t end = text.find('\n', at);
      const std::string line = text.substr(at, end - at);
      // In "level 0 12 ..." the level number starts at index 8, so the next space from there ends
      // it. This holds for one-digit modes.
      if (line.rfind("level ", 0) == 0) found.push_back(line.substr(0, line.find(' ', 8)));
      ++lines;
      at = end + 1;
    }
    found.push_back(std::to_string(lines) + " lines");
    return found;
  };
  // The shipped sixty first, then whatever later modes the table adds.
  size_t levels = 60, lines = 1320;  // 20 x (18 + 2) + 20 x (20 + 2) + 20 x (22 + 2)
  std::vector<std::string> fifth = {"level 0 5", "level 1 5", "level 2 5"};
  // The fifth levels take 20 + 22 + 24 lines: each grid's rows plus a header and a path line.
  size_t fifthLines = 66;
  for (int mode = 3; mode < modeCount(); ++mode) {
    const auto height = static_cast<size_t>(modeAt(mode)->layout.height);
    levels += static_cast<size_t>(levelCount(mode));
    lines += static_cast<size_t>(levelCount(mode)) * (height + 2);
    // A mode with fewer than five levels adds nothing to the fifth-level selection.
    if (levelCount(mode) >= 5) {
      fifth.push_back("level " + std::to_string(mode) + " 5");
      fifthLines += height + 2;
    }
  }
  fifth.push_back(std::to_string(fifthLines) + " lines");
  // -1 selects all modes or all levels. value() throws if the dump comes back empty.
  const auto all = headers(dumpLevels(-1, -1).value());
  ASSERT_EQ(all.size(), levels + 1);
  EXPECT_EQ(all.front(), "level 0 1");
  EXPECT_EQ(all[20], "level 1 1");
  EXPECT_EQ(all[59], "level 2 20");
  EXPECT_EQ(all.back(), std::to_string(lines) + " lines");
  EXPECT_EQ(headers(dumpLevels(-1, 5).value()), fifth);
  EXPECT_EQ(headers(dumpLevels(2, -1).value()).size(), 21u);

  // -1 is the only negative wildcard tried here, so -2 is refused, as are level 0 and a level
  // number higher than any mode has, even with all modes selected.
  const std::pair<int, int> bad[] = {{modeCount(), -1}, {-2, -1}, {0, 0}, {0, 21}, {-1, maxLevelCount() + 1}};
  for (const auto& [mode, level] : bad) EXPECT_EQ(dumpLevels(mode, level), std::nullopt) << mode << "/" << level;
}
