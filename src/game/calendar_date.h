#pragma once
// A day of the proleptic Gregorian calendar, as the daily maze names it: "YYYY-MM-DD".
// Plain integer arithmetic, so every platform agrees on the day of a moment.
#include <cstdint>
#include <optional>
#include <string>

namespace corridors {

struct CalendarDate {
  int year = 1970;  // 1..9999
  int month = 1;    // 1..12
  int day = 1;      // 1..days of the month

  bool operator==(const CalendarDate& o) const { return year == o.year && month == o.month && day == o.day; }
  bool operator!=(const CalendarDate& o) const { return !(*this == o); }
};

// Exactly four digits, '-', two digits, '-', two digits, naming a day that exists
// (2026-02-30 does not); nullopt otherwise.
std::optional<CalendarDate> parseCalendarDate(const std::string& text);
std::string formatCalendarDate(const CalendarDate& date);  // "YYYY-MM-DD"
std::string formatDayAndMonth(const CalendarDate& date);   // "4 January", as people say it
int dateNumber(const CalendarDate& date);                  // YYYYMMDD, e.g. 20261225
std::optional<CalendarDate> dateFromNumber(int yyyymmdd);  // nullopt when no such day

int daysInMonth(int year, int month);  // 0 for a month outside 1..12
// Days since 1970-01-01 and back.
std::int64_t daysSinceEpoch(const CalendarDate& date);
CalendarDate dateOfDay(std::int64_t daysSinceEpoch);
// The UTC day of a moment given in seconds since 1970-01-01 00:00 UTC.
CalendarDate utcDateOf(std::int64_t unixSeconds);

}  // namespace corridors
