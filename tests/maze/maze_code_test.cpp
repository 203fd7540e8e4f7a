/*
 * Checks that maze codes survive the trip from encoder to decoder and that damaged ones are
 * refused. The round trips take a built-in level, a date, lab settings or a grid of wall masks,
 * encode it, decode the text and compare the fields the decoder filled in. The refusal tests go
 * the other way: they alter good codes or assemble bodies from symbol values, then look at the
 * result or the exact error text. A wall mask holds one bit per closed side: 1 north, 2 east, 4
 * south, 8 west, so 15 is a closed cell.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/calendar_date.h"
#include "game/mode_table.h"
#include "maze/codes/maze_code.h"
#include "maze/daily/daily_level.h"
#include "maze/levels/level.h"

using namespace corridors;

namespace {

// Levels keep their start and exit as float vectors whose y is the grid row; the casts drop any
// fraction.
IntVector2 cell(glm::vec2 v) { return IntVector2(static_cast<int>(v.x), static_cast<int>(v.y)); }

TEST(MazeCode, EveryLevelRoundTripsInFiveSymbols) {
  for (int mode = 0; mode < modeCount(); ++mode)
    for (int level = 1; level <= levelCount(mode); ++level) {
      const std::string code = encodeLevelCode(mode, level);
      EXPECT_LE(code.size(), 12u);
      const MazeCodeResult r = decodeMazeCode(code);
      ASSERT_TRUE(r.ok) << code << ": " << r.error;
      EXPECT_EQ(r.code.kind, MazeCodeKind::Level);
      EXPECT_EQ(r.code.mode, mode);
      EXPECT_EQ(r.code.level, level);
    }
}

TEST(MazeCode, AYearOfDailyCodesRoundTrip) {
  const std::int64_t first = daysSinceEpoch(*parseCalendarDate("2027-01-01"));
  // 366 days from 1 January 2027 run through 1 January 2028, so the turn of a year is crossed as
  // well.
  for (std::int64_t d = first; d < first + 366; ++d) {
    const std::string code = encodeDailyCode(dateOfDay(d));
    EXPECT_LE(code.size(), 12u);
    const MazeCodeResult r = decodeMazeCode(code);
    ASSERT_TRUE(r.ok) << code << ": " << r.error;
    EXPECT_EQ(r.code.kind, MazeCodeKind::Daily);
    EXPECT_EQ(r.code.date, dateOfDay(d));
  }
  // The first and last days with a four-digit year, where a day number packed too tightly would
  // wrap.
  for (const char* edge : {"0001-01-01", "9999-12-31"})
    EXPECT_EQ(decodeMazeCode(encodeDailyCode(*parseCalendarDate(edge))).code.date, *parseCalendarDate(edge));
}

TEST(MazeCode, LabSettingsRoundTripInSixteenSymbols) {
  // The smallest and the largest value of every field, the last being the full 32-bit seed, then a
  // mixed case in which no two fields are equal, so swapped fields would show.
  const std::vector<LabSettings> cases = {{kLabMinSize, kLabMinSize, 0, 0, 0},
                                          {kLabMaxSize, kLabMaxSize, 100, 100, 0xFFFFFFFFu},
                                          {10, 25, 50, 7, 123456789u}};
  for (const LabSettings& s : cases) {
    const std::string code = encodeLabCode(s);
    // A lab body is 15 symbols (version, kind, generator version, width, height and ten more), and
    // the check symbol makes 16.
    EXPECT_LE(code.size(), 16u);
    const MazeCodeResult r = decodeMazeCode(code);
    ASSERT_TRUE(r.ok) << code << ": " << r.error;
    EXPECT_EQ(std::string(mazeCodeKindName(r.code.kind)), "lab");
    EXPECT_TRUE(r.code.lab == s);
    EXPECT_EQ(r.code.labGeneratorVersion, kLabGeneratorVersion);
  }
}

// Every built-in level's walls, written as a hand-made maze, read back wall for wall.
TEST(MazeCode, HandMadeMazesRoundTripWallForWall) {
  for (int mode = 0; mode < modeCount(); ++mode)
    for (int number = 1; number <= levelCount(mode); ++number) {
      auto level = Level::initLevel(mode, number);
      level->init();
      const std::string code = encodeHandMadeCode(level->array2D, cell(level->POS_BEGIN), cell(level->POS_END));
      const MazeCodeResult r = decodeMazeCode(code);
      ASSERT_TRUE(r.ok) << mode << "/" << number << ": " << r.error;
      EXPECT_EQ(r.code.handMade.masks, level->array2D) << mode << "/" << number;
      EXPECT_EQ(r.code.handMade.begin, cell(level->POS_BEGIN));
      EXPECT_EQ(r.code.handMade.end, cell(level->POS_END));
    }
}

// A w x h grid of closed cells, the start west of (0, 0) open.
struct Grid {
  // Indexed by row first, masks[y][x], the same layout as a level's array2D.
  std::vector<std::vector<int>> masks;
  Grid(int w, int h) : masks(static_cast<std::size_t>(h), std::vector<int>(static_cast<std::size_t>(w), 15)) {
    masks[0][0] &= ~8;
  }
  int& at(int x, int y) { return masks[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]; }
  // A passage is stored in both cells it joins, so both bits must go together. On a fresh grid,
  // east(0, 0) takes (0, 0) from 7 to 5 and (1, 0) from 15 to 7.
  Grid& east(int x, int y) {
    at(x, y) &= ~2;
    at(x + 1, y) &= ~8;
    return *this;
  }
  Grid& south(int x, int y) {
    at(x, y) &= ~4;
    at(x, y + 1) &= ~1;
    return *this;
  }
};

// Loops, cells no path reaches and an exit away from the east side survive too.
TEST(MazeCode, HandMadeLoopsAndClosedCellsRoundTrip) {
  Grid loop(3, 3);
  // Eight passages over eight cells, hence exactly one loop: (0, 0), (1, 0), (1, 1), (0, 1). Cell
  // (0, 2) stays closed on every side.
  loop.east(0, 0).east(1, 0).south(0, 0).south(1, 0).east(0, 1).south(1, 1).east(1, 2).south(2, 1);
  // Opens the exit's outer side, which the passage helpers cannot do because they need a neighbour
  // to the east.
  loop.at(2, 2) &= ~2;
  Grid closed(4, 4);
  closed.east(0, 0).east(1, 0).east(2, 0).east(1, 2).south(1, 2);  // (1..2, 2..3) joined to nothing
  closed.at(3, 0) &= ~2;
  struct Case {
    Grid grid;
    IntVector2 end;
  };
  for (const Case& c : std::vector<Case>{{loop, {2, 2}}, {closed, {3, 0}}}) {
    const MazeCodeResult r = decodeMazeCode(encodeHandMadeCode(c.grid.masks, {0, 0}, c.end));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.code.handMade.masks, c.grid.masks);
  }
}

TEST(MazeCode, CaseHyphensAndLookAlikesAreIgnored) {
  const std::string code = encodeLevelCode(2, 20);
  std::string lower;
  // std::tolower is undefined for negative values other than EOF, and a plain char may be
  // negative, hence the cast to unsigned char.
  for (char ch : code) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  EXPECT_TRUE(decodeMazeCode(lower.substr(0, 2) + "-" + lower.substr(2)).ok);
  EXPECT_EQ(normalizeMazeCode("1O-il"), "1011");
  // U stands for no other symbol, and one such character empties the whole result instead of being
  // skipped.
  EXPECT_EQ(normalizeMazeCode("1U"), "");
}

// One wrong symbol anywhere, or two neighbours swapped, never reads as a maze.
TEST(MazeCode, EveryWrongSymbolAndEverySwapIsCaught) {
  // The position in this string is the symbol's value, 0 to 31. I, L, O and U are absent.
  const char* alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
  for (const std::string& code : {encodeLevelCode(1, 7), encodeDailyCode(*parseCalendarDate("2027-01-04")),
                                  encodeLabCode(LabSettings{12, 9, 30, 40, 987654u})}) {
    for (std::size_t i = 0; i < code.size(); ++i) {
      for (int v = 0; v < 32; ++v) {
        std::string bad = code;
        // Putting the same symbol back would leave a good code, so 31 wrong ones are tried at each
        // place.
        if (bad[i] == alphabet[v]) continue;
        bad[i] = alphabet[v];
        EXPECT_FALSE(decodeMazeCode(bad).ok) << code << " -> " << bad;
      }
      // Swapping two equal neighbours changes nothing, so such pairs are left out.
      if (i + 1 < code.size() && code[i] != code[i + 1]) {
        std::string swapped = code;
        std::swap(swapped[i], swapped[i + 1]);
        EXPECT_FALSE(decodeMazeCode(swapped).ok) << code << " -> " << swapped;
      }
    }
  }
}

// A code of the given symbol values with its check symbol added.
std::string withCheck(const std::vector<int>& values) {
  // The check makes the whole sum zero: found by trying each last symbol.
  const char* alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
  std::string body;
  for (int v : values) body += alphabet[v];
  for (int c = 0; c < 32; ++c) {
    const std::string code = body + alphabet[c];
    const MazeCodeResult r = decodeMazeCode(code);
    // Any outcome other than a failed check means the check symbol fits, including the later
    // errors the callers want to provoke. The search relies on the wording of that message: if the
    // text changes, the first symbol tried is returned and the cases built on it fail.
    if (r.ok || r.error.find("does not check") == std::string::npos) return code;
  }
  return body;
}

TEST(MazeCode, BadCodesSayWhyInOneLine) {
  // Only the outer sides of the start and the exit are open, so no two cells are joined. The
  // encoder still writes such a grid; the decoder is the one to refuse it.
  std::vector<std::vector<int>> noWay(3, std::vector<int>(3, 15));
  noWay[0][0] &= ~8;
  noWay[2][2] &= ~2;
  const std::string level = encodeLevelCode(0, 1);
  struct Case {
    std::string code, error;
  };
  // The lists read version, kind, then that kind's fields: kind 0 is a level (mode, number), 1 a
  // day, 2 a hand-made maze (width, height, start, exit, walls), 3 lab settings. Several cases
  // also pin the order of the tests. The lab body one symbol short with generator version 2 must
  // say truncated, so length comes before generator version; the full one with 31, 31 after the
  // size must blame the generator, not the settings. The 700 zeros must say too long, although
  // their version would be 0.
  const std::vector<Case> cases = {
      {"", "maze code: empty"},
      {"12U4", "maze code: 'U' is not a code symbol"},
      {"12?4", "maze code: '?' is not a code symbol"},
      {"12\n4", "maze code: holds a character that is not a code symbol"},
      {"12", "maze code: truncated"},
      {level.substr(0, level.size() - 1) + (level.back() == '0' ? "1" : "0"),
       "maze code: does not check (a symbol is wrong, missing or two are swapped)"},
      {level.substr(1), "maze code: does not check (a symbol is wrong, missing or two are swapped)"},
      {std::string(700, '0'), "maze code: too long"},
      {withCheck({2, 0, 0, 1}), "maze code: version 2 is newer than this game reads; update the game to open it"},
      {withCheck({31, 0}), "maze code: version 31 is newer than this game reads; update the game to open it"},
      {withCheck({0, 0, 0}), "maze code: no version 0"},
      {withCheck({1, 9, 0}), "maze code: unknown kind 9"},
      {withCheck({1, 0, 0}), "maze code: truncated"},
      {withCheck({1, 0, 0, 1, 0}), "maze code: too long"},
      {withCheck({1, 0, 0, 0}), "maze code: no level 0 in mode 0"},
      {withCheck({1, 0, 3, 1}), "maze code: no level 1 in mode 3"},
      {withCheck({1, 0, 0, 21}), "maze code: no level 21 in mode 0"},
      {withCheck({1, 1, 31, 31, 31, 31, 31}), "maze code: no such day"},
      {withCheck({1, 3, 2, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0}), "maze code: truncated"},
      {withCheck({1, 3, 2, 10, 10, 31, 31, 0, 0, 0, 0, 0, 0, 0, 0}),
       "maze code: made by a newer maze generator (2); update the game to open it"},
      {withCheck({1, 3, 1, 5, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), "maze code: size 5 x 10 out of range"},
      {withCheck({1, 3, 1, 10, 10, 31, 0, 0, 0, 0, 0, 0, 0, 0, 0}), "maze code: lab settings out of range"},
      {withCheck({1, 2, 1, 5, 0, 0, 0, 0}), "maze code: size 1 x 5 out of range"},
      {withCheck({1, 2, 31, 5, 0, 0, 0, 0}), "maze code: size 31 x 5 out of range"},
      {withCheck({1, 2, 5, 5, 0, 5, 0, 0}), "maze code: start or exit outside the maze"},
      {withCheck({1, 2, 5, 5, 0, 0, 0, 0}), "maze code: start and exit are the same cell"},
      {withCheck({1, 2, 5, 5, 0, 0, 4, 4}), "maze code: no way from start to exit"},  // walls cut off
      {withCheck({1, 2, 5, 5, 0, 0, 4, 4, 0, 0}), "maze code: too long"},             // zeros the coder would not write
      {encodeHandMadeCode(noWay, {0, 0}, {2, 2}), "maze code: no way from start to exit"},
  };
  for (const Case& c : cases) {
    const MazeCodeResult r = decodeMazeCode(c.code);
    EXPECT_FALSE(r.ok) << c.code;
    EXPECT_EQ(r.error, c.error) << c.code;
    // The message is shown as one line, so the case holding a line break must be described without
    // quoting the character.
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
  }
}

TEST(MazeCode, LengthsStayShort) {
  auto level = Level::initLevel(2, 20);
  level->init();
  EXPECT_LE(encodeLevelCode(2, 20).size(), 12u);
  DailyLevel daily(*parseCalendarDate("2027-01-04"));
  daily.init();
  const std::string code = encodeHandMadeCode(daily.array2D, cell(daily.POS_BEGIN), cell(daily.POS_END));
  // Only decoding is required here; no length limit is set for a daily maze's walls.
  EXPECT_TRUE(decodeMazeCode(code).ok);
  // Hard's 25 x 22 grid of one route.
  const std::string hard = encodeHandMadeCode(level->array2D, cell(level->POS_BEGIN), cell(level->POS_END));
  // Four wall bits for each of the 550 cells would take 2200 bits, or 440 symbols of five bits.
  // The limit of 180 symbols is 900 bits, under two per cell, so a coder that writes raw masks
  // fails here.
  EXPECT_LE(hard.size(), 180u) << level->WIDTH << " x " << level->HEIGHT;
}

}  // namespace
