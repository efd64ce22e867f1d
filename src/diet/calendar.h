#pragma once
// Calendar arithmetic of the diet manager. Dates are month, day and a two-digit year read as
// 1900 + year; every date difference is taken on the DayNumber, a serial day count in which
// consecutive days differ by 1 (01/01/00 is 2415019).
//
// Years of 100 and more: NextDate carries 12/31/99 into year 100, which the day-number formula
// reads as 2000 (a leap year, as it should be). Files keep the year as computed (100); the screen
// shows it by its last two digits (01/01/00), the way the user types years.
#include "diet/diet_state.h"

namespace fl {

// Whole numbers below 2^24, so single precision holds them exactly.
using DayNumber = float;

// 31; 30 for months 4, 6, 9, 11; February 29 when the year is divisible by 4 (year 0 included).
int DaysInMonth(float month, float year);

// Neither month nor year is checked: a month outside 1..12 adds no month offset.
DayNumber DateToDayNumber(const CalendarDate& date);

CalendarDate NextDate(const CalendarDate& date);

// The two digits shown for a year (see above).
float ShownYear(float year);

}  // namespace fl
