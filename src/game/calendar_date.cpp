/*
 * Checks, reads and writes calendar dates and converts them to and from a count of days, without
 * any state. Text and YYYYMMDD numbers pass through the same check before they become a date,
 * while the formatting and day-count functions take a date as it comes. daysSinceEpoch and
 * dateOfDay undo each other, and a moment in seconds reaches its date through the latter.
 */
#include "game/calendar_date.h"

#include <cstdio>

namespace corridors {

namespace {

bool leapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

bool digitsAt(const std::string& s, std::size_t from, std::size_t count, int& value) {
  value = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    value = value * 10 + (s[i] - '0');
  }
  return true;
}

// A month outside 1..12 needs no test of its own: daysInMonth gives 0 for it, so no day fits.
bool valid(int y, int m, int d) { return y >= 1 && y <= 9999 && d >= 1 && d <= daysInMonth(y, m); }

// Floor division, so days before 1970 fall in the right era.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

int daysInMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && leapYear(year) ? 29 : kDays[month - 1];
}

std::optional<CalendarDate> parseCalendarDate(const std::string& s) {
  // The length is tested first, which keeps the indexes here and in digitsAt, which checks no
  // bounds, inside the string.
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
  int y = 0, m = 0, d = 0;
  if (!digitsAt(s, 0, 4, y) || !digitsAt(s, 5, 2, m) || !digitsAt(s, 8, 2, d)) return std::nullopt;
  if (!valid(y, m, d)) return std::nullopt;
  return CalendarDate{y, m, d};
}

std::string formatCalendarDate(const CalendarDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

std::string formatDayAndMonth(const CalendarDate& date) {
  static const char* const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
  if (date.month < 1 || date.month > 12) return formatCalendarDate(date);
  return std::to_string(date.day) + " " + months[date.month - 1];
}

int dateNumber(const CalendarDate& date) { return date.year * 10000 + date.month * 100 + date.day; }

std::optional<CalendarDate> dateFromNumber(int n) {
  const int y = n / 10000, m = n / 100 % 100, d = n % 100;
  if (n < 0 || !valid(y, m, d)) return std::nullopt;
  return CalendarDate{y, m, d};
}

// Era-based day count: 400-year eras of 146097 days, years starting in March.
std::int64_t daysSinceEpoch(const CalendarDate& date) {
  // January and February count to the year before, so a leap day falls at the end of its year.
  // 1970-01-01 gives y 1969, era 4, yoe 369, mp 10, doy 306 and doe 135080; 4 * 146097 + 135080 -
  // 719468 = 0.
  const std::int64_t y = date.year - (date.month <= 2 ? 1 : 0);
  const std::int64_t era = floorDiv(y, 400);
  const std::int64_t yoe = y - era * 400;
  const std::int64_t mp = (date.month + 9) % 12;
  const std::int64_t doy = (153 * mp + 2) / 5 + date.day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CalendarDate dateOfDay(std::int64_t z) {
  z += 719468;
  const std::int64_t era = floorDiv(z, 146097);
  const std::int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing by 365. Day 0 has doe 135080, and (135080 - 92 + 3 -
  // 0) / 365 = 369.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
  return CalendarDate{y, m, d};
}

// Second -1 floors to day -1, which is 1969-12-31; plain division would give day 0.
CalendarDate utcDateOf(std::int64_t unixSeconds) { return dateOfDay(floorDiv(unixSeconds, 86400)); }

}  // namespace corridors
