#pragma once
// Dates on the screen: the eight-column MM/DD/YY entry field and the date display.
#include "console/console.h"
#include "diet/calendar.h"
#include "diet/diet_state.h"

namespace fl {

// The date entry field on `row`, with the month digits at startColumn + 10 and 11, the day at
// + 13 and 14, the year at + 16 and 17. Each digit is checked as it is typed (months 01..12, days
// 01..31 with 30-day months and February up to 29) and stored in its slot of `slots`; `date` is
// recomputed from all six slots after every accepted digit, so a slot not typed this time counts
// with its earlier digit. Enter ends an empty or complete field (a 29 February outside a leap
// year sends the cursor back to the day); Esc sets startColumn to −1.
void DateEntry(Console& con, DateDigitSlots& slots, int row, int& startColumn, CalendarDate& date);

// MM/DD/YY with leading zeros in the current colours; a year of 100 or more by its last two
// digits.
void ShowDate(Console& con, int row, int column, const CalendarDate& date);

}  // namespace fl
