/*
 * Checks that a calendar date alone decides the daily maze and that each maze obeys the rules of a
 * Normal level. Dates become day numbers so that loops can step through them, and every day number
 * is turned back into a date to build or dump its level. Dumps serve as the maze's fingerprint,
 * while the rule checks work on the level itself.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "game/calendar_date.h"
#include "maze/daily/daily_level.h"
#include "maze/levels/level_catalogue.h"
#include "maze/levels/level_check.h"
#include "maze/levels/level_dump.h"

using namespace corridors;

namespace {

// The parse result is dereferenced unchecked, so pass only valid dates.
CalendarDate day(const char* text) { return *parseCalendarDate(text); }

TEST(DailyLevel, SameDateSameMazeAndEachDayItsOwn) {
  std::set<std::string> seen;
  std::int64_t first = daysSinceEpoch(day("2026-12-20"));
  for (std::int64_t d = first; d < first + 10; ++d) {
    const std::string a = dumpDailyLevel(dateOfDay(d));
    EXPECT_EQ(a, dumpDailyLevel(dateOfDay(d)));
    EXPECT_TRUE(seen.insert(a).second) << formatCalendarDate(dateOfDay(d)) << " repeats an earlier day";
  }
}

// Every platform must grow the same maze for a day: a change here changes every
// player's past and future daily mazes.
TEST(DailyLevel, KnownDayIsPinned) {
  const std::string dump = dumpDailyLevel(day("2026-12-25"));
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a
  // Hashes the whole dump, so a change in the header, a wall or the path alters it.
  for (unsigned char c : dump) h = (h ^ c) * 1099511628211ull;
  EXPECT_EQ(dump.substr(0, dump.find('\n')), "level 1 0 23 20 0 10 22 9");
  EXPECT_EQ(h, 7571612205608317053ull) << dump;
}

TEST(DailyLevel, KeepsEveryRuleOfALevelOnManyDays) {
  const ModeLayout& normal = *modeLayout(1);
  std::int64_t first = daysSinceEpoch(day("2026-01-01"));
  std::set<std::size_t> lengths;
  auto check = [&](const CalendarDate& date) {
    DailyLevel level(date);
    EXPECT_EQ(level.WIDTH, 0);  // empty until init
    level.init();
    const auto problems = checkMazeInvariants(level, normal, 0);
    // The message is evaluated only when the check fails, so front() never runs on an empty list.
    EXPECT_TRUE(problems.empty()) << formatCalendarDate(date) << ": " << problems.front();
    EXPECT_EQ(level.WIDTH, normal.width);
    EXPECT_EQ(level.HEIGHT, normal.height);
    EXPECT_EQ(level.HintArray, solutionHintArray(level));
    // HintArray holds two integers per cell, so 80 to 140 cells means 160 to 280 integers.
    const std::size_t cells = level.HintArray.size() / 2;
    EXPECT_GE(cells, 80u);
    EXPECT_LE(cells, 140u);
    lengths.insert(cells);
  };
  // 400 days from 1 January 2026 run to 4 February 2027, crossing a year end.
  for (std::int64_t d = first; d < first + 400; ++d) check(dateOfDay(d));
  // Covers both ends of the four-digit years, a leap day, and the end of February in 2100, which
  // is not a leap year.
  for (const char* edge : {"0001-01-01", "2024-02-29", "2100-02-28", "9999-12-31"}) check(day(edge));
  EXPECT_GT(lengths.size(), 20u) << "the path length should change from day to day";
}

TEST(DailyLevel, DumpHasTheLevelFormat) {
  const std::string dump = dumpDailyLevel(day("2027-03-14"));
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < dump.size();) {
    std::size_t nl = dump.find('\n', at);
    ASSERT_NE(nl, std::string::npos) << "every line ends with a newline";
    lines.push_back(dump.substr(at, nl - at));
    at = nl + 1;
  }
  ASSERT_EQ(lines.size(), 22u);  // header, 20 rows, path
  for (int z = 1; z <= 20; ++z) {
    ASSERT_EQ(lines[z].size(), 23u);
    // F is not accepted: it would be a cell walled on all four sides.
    for (char c : lines[z]) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'E')) << lines[z];
  }
  EXPECT_EQ(lines[21].rfind("path ", 0), 0u);
}

}  // namespace
