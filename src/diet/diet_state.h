#pragma once
// What the diet manager keeps for the whole run.
#include <array>

namespace fl {

struct CalendarDate {
  float month = 0;
  float day = 0;
  float year = 0;  // two-digit year as typed; NextDate can carry it to 100
};

struct DietState {
  // The day the last progress update of this run was to record (month 0 until the first); the
  // meal summary heading shows it.
  CalendarDate entryDate;
  // The six digits behind every date entry field (month tens, month units, day tens, day units,
  // year tens, year units): shared by all date fields and kept for the whole run.
  std::array<int, 6> dateDigitSlots{};
};

}  // namespace fl
