#include "diet/date_fields.h"

#include <string>

#include "console/menus.h"

namespace fl {
namespace {

enum Slot { kMonthTens, kMonthUnits, kDayTens, kDayUnits, kYearTens, kYearUnits, kFull };

CalendarDate DateFromSlots(const DateDigitSlots& s) {
  return {float(10 * s[kMonthTens] + s[kMonthUnits]), float(10 * s[kDayTens] + s[kDayUnits]),
          float(10 * s[kYearTens] + s[kYearUnits])};
}

bool ThirtyDayMonth(int month) {
  return month == 4 || month == 6 || month == 9 || month == 11;
}

// Whether digit k is refused as the next digit when n digits have been typed; the month is
// taken from the slots, which already hold this entry's month digits.
bool DigitRefused(int n, int k, const DateDigitSlots& s) {
  int month = 10 * s[kMonthTens] + s[kMonthUnits];
  switch (n) {
    case kMonthTens:
      return k > 1;
    case kMonthUnits:
      return (s[kMonthTens] == 1 && k > 2) || (s[kMonthTens] == 0 && k == 0);
    case kDayTens:
      return k > 3 || (k > 2 && month == 2);
    case kDayUnits:
      return (s[kDayTens] == 0 && k == 0) || (s[kDayTens] == 3 && k > 1) ||
             (s[kDayTens] == 3 && k == 1 && ThirtyDayMonth(month));
    case kYearTens:
    case kYearUnits:
      return false;
    default:
      return true;  // the field is full
  }
}

// The field's state during one entry: digits typed and the cursor column.
struct DateField {
  int start;  // the caller's start column s
  int typed = 0;
  int column = 0;

  bool OnSlash(int c) const { return c == start + 12 || c == start + 15; }
  // Digits that lie left of a cursor column.
  int DigitsLeftOf(int c) const {
    return c - (start + 10) - (c > start + 12 ? 1 : 0) - (c > start + 15 ? 1 : 0);
  }
};

void Backspace(Console& con, int row, DateField& f) {
  int c = f.column;
  if (f.typed != kFull) con.WriteAt(row, c, " ");  // when full, c is already past the field
  if (c > f.start + 10) {
    --c;
    if (f.OnSlash(c)) --c;
  }
  f.typed = f.DigitsLeftOf(c);
  f.column = c;
}

// 29 February of a year not divisible by four.
bool FalseLeapDay(const CalendarDate& d) {
  return d.month == 2 && d.day == 29 && DaysInMonth(2, d.year) == 28;
}

}  // namespace

void DateEntry(Console& con, DateDigitSlots& slots, int row, int& startColumn, CalendarDate& date) {
  DateField f{startColumn};
  con.WriteAt(row, f.start + 12, "/");
  con.WriteAt(row, f.start + 15, "/");
  f.column = f.start + 10;
  for (;;) {
    con.PlaceCursor(row, f.column, true);
    KeyCode key = con.ReadKey();
    if (key == keys::Enter) {
      if (f.typed == 0) return;
      if (f.typed != kFull) continue;
      if (!FalseLeapDay(date)) return;
      f.typed = 2;  // back to the first day digit, the month kept
      f.column = f.start + 13;
    } else if (key == keys::Esc) {
      startColumn = -1;
      return;
    } else if (key == keys::Backspace) {
      Backspace(con, row, f);
    } else if (key.IsDigit() && !DigitRefused(f.typed, key.code - '0', slots)) {
      slots[f.typed] = key.code - '0';
      date = DateFromSlots(slots);
      con.WriteAt(row, f.column, std::string(1, char(key.code)));
      ++f.typed;
      ++f.column;
      if (f.OnSlash(f.column)) ++f.column;
    }
  }
}

void ShowDate(Console& con, int row, int column, const CalendarDate& date) {
  // Each part through the two-column mask, then a "0" over the leading blank below 10.
  const float parts[3] = {date.month, date.day, ShownYear(date.year)};
  for (int i = 0; i < 3; ++i) {
    int at = column + 3 * i;
    con.PlaceCursor(row, at);
    WriteMasked(con, "##", parts[i]);
    if (parts[i] < 10) con.WriteAt(row, at, "0");
    if (i < 2) con.WriteAt(row, at + 2, "/");
  }
}

}  // namespace fl
