/*
 * Converts month/day/year dates to serial day numbers and steps a date forward one day, treating
 * every year divisible by four as a leap year.
 */
#include "diet/calendar.h"

#include <array>
#include <cmath>

namespace fl {
namespace {

// Days before the first of each month in a year without 29 February.
constexpr std::array<int, 13> kMonthOffset = {0,   0,   31,  59,  90,  120, 151,
                                              181, 212, 243, 273, 304, 334};

bool DivisibleByFour(float year) {
  double quarter = double(year) / 4;
  // True only when year/4 is whole: 13 or 12.5 give false.
  return quarter == std::floor(quarter);
}

int MonthOffset(float month) {
  double m = std::nearbyint(double(month));  // halves to even, like every number-to-integer step
  return (m >= 1 && m <= 12) ? kMonthOffset[int(m)] : 0;
}

}  // namespace

int DaysInMonth(float month, float year) {
  if (month == 4 || month == 6 || month == 9 || month == 11) return 30;
  if (month == 2) return DivisibleByFour(year) ? 29 : 28;
  return 31;
}

DayNumber DateToDayNumber(const CalendarDate& date) {
  // floor(year / 4) already counts this year's 29 February, so dates before March of a leap year
  // take one off. Example 01/01/00: 2415019 + 0 + 0 + 1 - 1 + 0 = 2415019. Then 02/29/00 gives
  // 2415078 and 03/01/00 gives 2415079.
  double leap = (DivisibleByFour(date.year) && date.month < 3) ? -1 : 0;
  double year = date.year;
  return DayNumber(2415019 + 365 * year + std::floor(year / 4) + date.day + leap +
                   MonthOffset(date.month));
}

CalendarDate NextDate(const CalendarDate& date) {
  CalendarDate next{date.month, date.day + 1, date.year};
  if (next.day > DaysInMonth(date.month, date.year)) {
    next.day = 1;
    next.month = date.month + 1;
  }
  if (next.month > 12) {
    next.month = 1;
    // From 12/31/99, day 32 exceeds 31 and month 13 wraps here to 01/01/100.
    next.year = date.year + 1;
  }
  return next;
}

float ShownYear(float year) {
  return year >= 100 ? float(std::fmod(double(year), 100)) : year;
}

}  // namespace fl
