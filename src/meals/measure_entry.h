#pragma once
// The measure and amount of a food on one row: a measure word ("cup", "2 tablespoons" is TA then
// 2) recognised by its first letter or two, case-sensitively, and a number within the measure's
// limits, handed back in ounces.
//
// Field layout from the caller's column c: "MEAS=              AMT=        " (31 characters) at c,
// the measure word as typed (at most 10 letters) at c+5, the number (at most 3 digits) at c+23.
#include <optional>
#include <string_view>

#include "console/console.h"
#include "console/entry_fields.h"

namespace fl {

struct MeasureUnit {
  std::string_view name;  // "CUP" for a word typed with a capital C, "cup" for a small c
  float limit;            // the largest number accepted in this unit
  float ouncesPerUnit;    // single precision: a teaspoon is 0.1666667, a gram 0.035
};

// The unit a typed word names: the first row of the measure table whose key equals the word's
// first letter (first two for TA, TE, ta, te), all capital keys tested before the small ones.
// An empty word is OUNCE; nullopt when no row matches.
std::optional<MeasureUnit> RecognizeMeasure(std::string_view word);

// The smallest number accepted in a unit: the equivalent of 0.1 ounce, in single precision
// (2.857143 grams).
float MeasureMinimum(const MeasureUnit& unit);

// A number of a unit in ounces, as the acceptance screen takes it: nullopt when the number lies
// outside MeasureMinimum .. the unit's limit; else number × ounces per unit in single precision.
std::optional<float> OuncesOf(const MeasureUnit& unit, float number);

// A number typed as NumberEntry takes it (digits with at most one point, as "2", ".5", "1.25"),
// with the same value NumberEntry gives for those keys; nullopt for anything else.
std::optional<float> ParseAmountNumber(std::string_view text);

// Reads "MEAS=... AMT=..." at (row, column); returns the amount in ounces, or -1 after Esc (at
// the word or at the number). In Null mode, Enter alone at the number returns -2 (kept).
// The field stays on the screen as last drawn.
float MeasureEntry(Console& con, int row, int column, EntryMode mode);

}  // namespace fl
