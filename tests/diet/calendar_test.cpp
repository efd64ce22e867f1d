#include "diet/calendar.h"

#include <gtest/gtest.h>

#include "diet/date_fields.h"
#include "support/screen_match.h"
#include "support/scripted_keys.h"

namespace fl {
namespace {

TEST(DateToDayNumber, WorkedValues) {
  struct Case {
    CalendarDate date;
    DayNumber want;
  } cases[] = {
      {{12, 31, 88}, 2447526}, {{1, 1, 89}, 2447527}, {{2, 29, 88}, 2447220},
      {{3, 1, 88}, 2447221},   {{1, 1, 0}, 2415019},  {{4, 1, 89}, 2447617},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateToDayNumber(c.date), c.want)
        << c.date.month << "/" << c.date.day << "/" << c.date.year;
  }
}

// Walking the whole century day by day: every step is one day number, every date is a real one,
// and 12/31/99 runs on into 01/01/100 (the year 2000, a leap year).
TEST(DateToDayNumber, ConsecutiveDatesDifferByOneAcrossTheCentury) {
  CalendarDate date{1, 1, 0};
  int days = 0;
  while (date.year < 101) {
    CalendarDate next = NextDate(date);
    ASSERT_EQ(DateToDayNumber(next), DateToDayNumber(date) + 1)
        << date.month << "/" << date.day << "/" << date.year;
    ASSERT_LE(next.day, DaysInMonth(next.month, next.year));
    date = next;
    ++days;
  }
  EXPECT_EQ(days, 36525 + 366);  // 1900..1999 as the formula counts them (1900 leap), then 2000
}

TEST(NextDate, MonthAndYearEnds) {
  struct Case {
    CalendarDate from, want;
  } cases[] = {
      {{2, 28, 89}, {3, 1, 89}},  {{2, 28, 88}, {2, 29, 88}},  {{2, 29, 88}, {3, 1, 88}},
      {{12, 31, 88}, {1, 1, 89}}, {{4, 30, 89}, {5, 1, 89}},   {{1, 31, 89}, {2, 1, 89}},
      {{2, 28, 0}, {2, 29, 0}},   {{12, 31, 99}, {1, 1, 100}}, {{2, 28, 100}, {2, 29, 100}},
      {{6, 15, 89}, {6, 16, 89}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NextDate(c.from), c.want) << c.from.month << "/" << c.from.day << "/" << c.from.year;
  }
}

TEST(ShowDate, TwoDigitsEachWithLeadingZeros) {
  struct Case {
    CalendarDate date;
    const char* want;
  } cases[] = {
      {{3, 7, 89}, "03/07/89"},   {{12, 25, 5}, "12/25/05"}, {{1, 1, 0}, "01/01/00"},
      {{10, 10, 10}, "10/10/10"}, {{1, 1, 100}, "01/01/00"},  // a year past 99 by its last digits
      {{2, 3, 104}, "02/03/04"},
  };
  for (const Case& c : cases) {
    test::ScriptedConsole sc;
    sc.con.WriteAt(4, 14, "[");
    sc.con.WriteAt(4, 23, "]");
    ShowDate(sc.con, 4, 15, c.date);
    EXPECT_EQ(test::TextAt(sc.con.screen(), 4, 14, 10), std::string("[") + c.want + "]");
  }
}

}  // namespace
}  // namespace fl
