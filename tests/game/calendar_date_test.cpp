/*
 * Checks calendar dates in their three forms, text, a number such as 20261225 and a count of days
 * since 1970-01-01, and the conversions between them. Tables of cases fix which texts are
 * accepted, how a day is shown and which UTC day a moment falls on. A walk through four centuries
 * then ties the forms together, holding each day against the one before it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/calendar_date.h"

using namespace corridors;

namespace {

// An accepted text must also be written back unchanged. 1900 has no 29 February but 2000 has, as a
// century year is a leap year only when 400 divides it. "+026-01-05" has the right length, so
// length alone is not enough.
TEST(CalendarDate, ParsesOnlyDaysThatExistInTheExactForm) {
  struct Case {
    const char* text;
    bool ok;
  };
  const Case cases[] = {
      {"2026-12-25", true},   {"2024-02-29", true},
      {"2000-02-29", true},   {"0001-01-01", true},
      {"9999-12-31", true},   {"2026-02-30", false},
      {"2025-02-29", false},  {"1900-02-29", false},
      {"2026-04-31", false},  {"2026-13-01", false},
      {"2026-00-10", false},  {"2026-01-00", false},
      {"0000-01-01", false},  {"2026-1-05", false},
      {"2026-01-5", false},   {"26-01-05", false},
      {"2026/01/05", false},  {"2026-01-05 ", false},
      {" 2026-01-05", false}, {"2026-01-0x", false},
      {"+026-01-05", false},  {"", false},
      {"20260105", false},    {"2026-01-05T00", false},
  };
  for (const Case& c : cases) {
    auto d = parseCalendarDate(c.text);
    EXPECT_EQ(d.has_value(), c.ok) << c.text;
    if (d) {
      EXPECT_EQ(formatCalendarDate(*d), c.text);
    }
  }
}

TEST(CalendarDate, DayAndMonthAsPeopleSayIt) {
  struct Case {
    CalendarDate date;
    const char* text;
  } cases[] = {
      {{2027, 1, 4}, "4 January"},
      {{2026, 12, 31}, "31 December"},
      {{2028, 2, 29}, "29 February"},
      {{2026, 9, 10}, "10 September"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatDayAndMonth(c.date), c.text);
}

// The number is year * 10000 + month * 100 + day, and one naming no real day gives no date. Day
// 11017 is 30 years of 365 days, 7 leap days, then 31 + 29 days of 2000.
TEST(CalendarDate, NumbersAndDayCountsRoundTrip) {
  EXPECT_EQ(dateNumber({2026, 12, 25}), 20261225);
  EXPECT_EQ(dateFromNumber(20240229), (CalendarDate{2024, 2, 29}));
  EXPECT_FALSE(dateFromNumber(20250229));
  EXPECT_FALSE(dateFromNumber(-20250101));
  EXPECT_EQ(daysSinceEpoch({1970, 1, 1}), 0);
  EXPECT_EQ(daysSinceEpoch({2000, 3, 1}), 11017);
  EXPECT_EQ(daysSinceEpoch({1969, 12, 31}), -1);
  // Every day of four centuries, leap days and century years included, one after another.
  CalendarDate previous = dateOfDay(daysSinceEpoch({1899, 12, 31}));
  // ASSERT ends the walk at the first bad day; a later day is compared with the one before it, so
  // one error would otherwise be reported over and over.
  for (std::int64_t day = daysSinceEpoch({1900, 1, 1}); day <= daysSinceEpoch({2300, 12, 31}); ++day) {
    const CalendarDate d = dateOfDay(day);
    ASSERT_EQ(daysSinceEpoch(d), day);
    ASSERT_TRUE(parseCalendarDate(formatCalendarDate(d))) << formatCalendarDate(d);
    const bool nextDay = d.day == previous.day + 1 && d.month == previous.month;
    const bool nextMonth =
        d.day == 1 && previous.day == daysInMonth(previous.year, previous.month) &&
        (d.month == previous.month + 1 || (d.month == 1 && previous.month == 12 && d.year == previous.year + 1));
    ASSERT_TRUE(nextDay || nextMonth) << formatCalendarDate(previous) << " then " << formatCalendarDate(d);
    previous = d;
  }
}

// Moments before 1970 must round down: second -1 belongs to 1969-12-31, while plain integer
// division would put it on day 0.
TEST(CalendarDate, UtcDayOfAMoment) {
  struct Case {
    std::int64_t seconds;
    const char* date;
  };
  const Case cases[] = {
      {0, "1970-01-01"},          {86399, "1970-01-01"},      {86400, "1970-01-02"},
      {-1, "1969-12-31"},         {951782400, "2000-02-29"},  {1798156800, "2026-12-25"},
      {1798243199, "2026-12-25"}, {1798243200, "2026-12-26"}, {4102444800, "2100-01-01"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatCalendarDate(utcDateOf(c.seconds)), c.date) << c.seconds;
}

}  // namespace
