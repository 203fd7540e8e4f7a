/*
 * Grows mazes from settings and checks that they are repeatable, fully connected and shaped by
 * each setting, and that settings out of range are refused. The helpers measure a maze through its
 * masks, indexed by row and then column, where a set bit is a wall: 1 towards the previous row, 2
 * the next column, 4 the next row, 8 the previous column. The pinned dumps tie the generator's
 * exact output down.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "maze/generator/lab_generator.h"
#include "maze/lab/lab_level.h"
#include "maze/levels/level_check.h"

using namespace corridors;

namespace {

LabSettings lab(int w, int h, int straight, int loops, std::uint32_t seed) { return {w, h, straight, loops, seed}; }

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failure
// the caller still gets the maze as it was left.
GeneratedMaze grow(const LabSettings& s) {
  GeneratedMaze m;
  std::string error;
  EXPECT_TRUE(generateLabMaze(s, m, error)) << error;
  return m;
}

// 64-bit FNV-1a: xor first, then multiply, wrapping on overflow. The pinned hashes depend on this
// order and on reading the bytes as unsigned.
std::uint64_t fnv(const std::string& text) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

int openSides(const GeneratedMaze& m) {  // between cells, each counted once
  int n = 0;
  for (std::size_t z = 0; z < m.masks.size(); ++z)
    for (std::size_t x = 0; x < m.masks[z].size(); ++x) {
      // Looking just at the next column and next row meets each shared side from one cell, and the
      // bounds leave out the outer border. Each true condition adds 1.
      n += x + 1 < m.masks[z].size() && !(m.masks[z][x] & 2);
      n += z + 1 < m.masks.size() && !(m.masks[z][x] & 4);
    }
  return n;
}

// Breadth-first search from the entrance. Cells are numbered row by row: with width 10, cell 23 is
// column 3 of row 2.
int reachable(const GeneratedMaze& m) {
  const int h = static_cast<int>(m.masks.size()), w = static_cast<int>(m.masks[0].size());
  // The order must match the wall bits, since step d is blocked by bit 1 << d.
  const int dx[4] = {0, 1, 0, -1}, dz[4] = {-1, 0, 1, 0};
  std::vector<char> seen(static_cast<std::size_t>(w * h), 0);
  std::deque<int> queue{m.beginY * w + m.beginX};
  seen[static_cast<std::size_t>(queue.front())] = 1;
  int count = 0;
  while (!queue.empty()) {
    const int c = queue.front();
    queue.pop_front();
    ++count;
    for (int d = 0; d < 4; ++d) {
      const int x = c % w + dx[d], z = c / w + dz[d];
      if (x < 0 || z < 0 || x >= w || z >= h || (m.masks[c / w][c % w] & (1 << d))) continue;
      if (!seen[static_cast<std::size_t>(z * w + x)]) {
        // Marked when queued, not when taken out, so a cell reached from two sides is counted
        // once.
        seen[static_cast<std::size_t>(z * w + x)] = 1;
        queue.push_back(z * w + x);
      }
    }
  }
  return count;
}

// Cells a corridor runs straight through (two opposite sides open, the others walled).
int straightThrough(const GeneratedMaze& m) {
  // Mask 5 is a corridor along the row, mask 10 one along the column. Corners, junctions and dead
  // ends have other masks.
  int n = 0;
  for (const auto& row : m.masks)
    for (int v : row) n += v == (1 | 4) || v == (2 | 8);
  return n;
}

TEST(LabGenerator, SameSettingsSameSoundMazeAcrossSizesAndSettings) {
  // The rows include both size limits, both ends of the two percentages, and the smallest and
  // largest 32-bit seeds.
  const LabSettings table[] = {lab(6, 6, 0, 0, 0),
                               lab(6, 30, 50, 0, 7),
                               lab(30, 6, 100, 0, 8),
                               lab(10, 10, 50, 25, 1),
                               lab(17, 23, 33, 60, 99),
                               lab(30, 30, 0, 100, 5),
                               lab(30, 30, 100, 100, 4294967295u),
                               lab(12, 9, 75, 10, 123456789)};
  for (const LabSettings& s : table) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height) + " straight " +
                 std::to_string(s.straightness) + " loops " + std::to_string(s.loops) + " seed " +
                 std::to_string(s.seed));
    const GeneratedMaze m = grow(s);
    EXPECT_EQ(m.masks, grow(s).masks);
    ASSERT_EQ(static_cast<int>(m.masks.size()), s.height);
    ASSERT_EQ(static_cast<int>(m.masks[0].size()), s.width);
    const ModeLayout layout = labLayout(s.width, s.height);
    EXPECT_EQ(m.beginX, layout.beginX);
    EXPECT_EQ(m.endY, layout.endY);
    EXPECT_EQ(reachable(m), s.width * s.height);
    // A connected maze without loops has one open side fewer than it has cells, so 6 by 6 gives
    // 35. As all cells are reachable, a larger number means there is a loop.
    const int trees = s.width * s.height - 1;
    if (s.loops == 0) {
      // A perfect maze keeps every rule of a built-in level, border and hint path included.
      LabLevel level(s);
      level.init();
      const auto problems = checkMazeInvariants(level, layout, 0);
      // The message is evaluated just on failure, when the list has a first entry.
      EXPECT_TRUE(problems.empty()) << problems.front();
      EXPECT_EQ(openSides(m), trees);
    } else {
      EXPECT_GT(openSides(m), trees);
      // Checked in both directions: 100 must remove all dead ends, and 10, 25 or 60 must leave
      // some.
      EXPECT_EQ(m.stats.deadEnds == 0, s.loops == 100);
    }
  }
}

TEST(LabGenerator, EachSettingMakesAnotherMaze) {
  // Each variant below differs from this base in one setting, by 1, so a setting the generator
  // ignored would show up as an equal maze.
  const LabSettings base = lab(12, 12, 50, 20, 3);
  const auto masks = grow(base).masks;
  for (const LabSettings& other : {lab(12, 12, 50, 20, 4), lab(12, 12, 51, 20, 3), lab(12, 12, 50, 21, 3),
                                   lab(13, 12, 50, 20, 3), lab(12, 13, 50, 20, 3)})
    EXPECT_NE(grow(other).masks, masks) << other.width << "x" << other.height << " " << other.straightness << " "
                                        << other.loops << " " << other.seed;
}

TEST(LabGenerator, StraightnessLengthensCorridorsAndLoopsOpenDeadEnds) {
  int straight[3] = {0, 0, 0}, deadEnds[3] = {0, 0, 0};
  for (std::uint32_t seed = 1; seed <= 6; ++seed)
    for (int i = 0; i < 3; ++i) {
      // Index i stands for 0, 50 and 100 percent. Straightness varies here without loops, while
      // the next line varies loops at straightness 50. Sums over six seeds even out single mazes.
      straight[i] += straightThrough(grow(lab(30, 30, i * 50, 0, seed)));
      deadEnds[i] += grow(lab(30, 30, 50, i * 50, seed)).stats.deadEnds;
    }
  EXPECT_LT(straight[0], straight[1]);
  EXPECT_LT(straight[1], straight[2]);
  EXPECT_GT(deadEnds[0], 0);
  // The tolerance is a tenth of the starting number: 600 dead ends would allow 240 to 360.
  EXPECT_NEAR(deadEnds[1], deadEnds[0] / 2, deadEnds[0] / 10);  // about half opened
  EXPECT_EQ(deadEnds[2], 0);
}

// The same settings must give the same maze on every platform and build: a change here
// changes every maze code ever shared. Change these only with the generator's version.
TEST(LabGenerator, KnownMazesArePinned) {
  struct Pin {
    LabSettings settings;
    const char* header;
    std::uint64_t hash;
  };
  const Pin pins[] = {
      {lab(10, 10, 50, 0, 1), "level -1 0 10 10 0 5 9 4", 10766339976134028414ull},
      {lab(6, 6, 0, 100, 42), "level -1 0 6 6 0 3 5 2", 11178682705126711241ull},
      {lab(30, 30, 100, 30, 2027), "level -1 0 30 30 0 15 29 14", 1902238855711613555ull},
  };
  for (const Pin& p : pins) {
    const std::string dump = dumpLabLevel(p.settings);
    // The first line is compared separately, so a changed size or layout can be told from changed
    // cells.
    EXPECT_EQ(dump.substr(0, dump.find('\n')), p.header);
    EXPECT_EQ(fnv(dump), p.hash) << dump;
  }
  // 58 characters are the 24 of the header, its line break and three rows of 11. Each cell is its
  // mask in hex: the leading 9 is the corner cell, walled by 1 and 8.
  EXPECT_EQ(dumpLabLevel(lab(10, 10, 50, 0, 1)).substr(0, 58),
            "level -1 0 10 10 0 5 9 4\n9539555553\nABEC55513E\n82957D56C3\n");
}

TEST(LabGenerator, SettingsOutOfRangeAreRefusedAndClamped) {
  struct Case {
    LabSettings settings;
    const char* error;
    LabSettings clamped;
  };
  const Case cases[] = {
      {lab(5, 10, 50, 0, 1), "width must be 6 to 30, got 5", lab(6, 10, 50, 0, 1)},
      {lab(31, 10, 50, 0, 1), "width must be 6 to 30, got 31", lab(30, 10, 50, 0, 1)},
      {lab(10, -3, 50, 0, 1), "height must be 6 to 30, got -3", lab(10, 6, 50, 0, 1)},
      {lab(10, 10, 101, 0, 1), "straightness must be 0 to 100, got 101", lab(10, 10, 100, 0, 1)},
      {lab(10, 10, 50, -1, 1), "loops must be 0 to 100, got -1", lab(10, 10, 50, 0, 1)},
  };
  for (const Case& c : cases) {
    GeneratedMaze m;
    std::string error;
    // The generator refuses bad settings and does not clamp them itself. Clamping is a separate
    // call that moves the value to the nearest limit, such as 31 to 30 or -3 to 6.
    EXPECT_FALSE(generateLabMaze(c.settings, m, error));
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(clampedLabSettings(c.settings) == c.clamped) << c.error;
    // An empty text means no problem, so clamped settings must pass the check.
    EXPECT_TRUE(labSettingsProblem(clampedLabSettings(c.settings)).empty());
  }
  // Bad settings do not fail at construction. After init the level is left empty, with width 0 and
  // no rows.
  LabLevel refused(lab(5, 5, 0, 0, 0));
  refused.init();
  EXPECT_EQ(refused.WIDTH, 0);
  EXPECT_TRUE(refused.array2D.empty());
}

}  // namespace
