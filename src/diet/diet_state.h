#pragma once
// What the diet manager keeps for the whole run.
#include <array>

namespace fl {

// A calendar date as the diet manager holds it: whole numbers in single precision.
struct CalendarDate {
  float month = 0;
  float day = 0;
  float year = 0;  // two-digit year as typed; NextDate can carry it to 100
  bool operator==(const CalendarDate&) const = default;
};

// The six digits behind every date entry field (month tens, month units, day tens, day units,
// year tens, year units).
using DateDigitSlots = std::array<int, 6>;

struct DietState {
  // The day the last progress update of this run was to record (month 0 until the first); the
  // meal summary heading shows it.
  CalendarDate entryDate;
  // Shared by all date fields and kept for the whole run: a digit not typed in an entry still
  // counts with the value typed in an earlier one.
  DateDigitSlots dateDigitSlots{};
};

}  // namespace fl
