#pragma once
// The measure and amount of a food on one row: a measure word ("cup", "2 tablespoons" is TA then
// 2) recognised by its first letter or two, case-sensitively, and a number within the measure's
// limits, handed back in ounces.
#include "console/console.h"
#include "console/entry_fields.h"

namespace fl {

// Reads "MEAS=... AMT=..." at (row, column); returns the amount in ounces, or -1 after Esc.
float MeasureEntry(Console& con, int row, int column, EntryMode mode);

}  // namespace fl
