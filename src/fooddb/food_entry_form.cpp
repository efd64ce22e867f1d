/*
 * Runs the food entry form. PrepareForm clears the right frame, draws the labels and, for CHANGE,
 * loads the chosen food into FormValues. FillFields then walks the description, the amount and
 * each nutrient row, turning every typed value into the stored per-100-gram integer. FoodEntryForm
 * repeats FillFields until the ACCEPT prompt gets a yes, and TakeValues then copies what is held
 * into the record. FormValues carries state between passes, so Enter on a later pass keeps what an
 * earlier pass or the food gave.
 */
#include "fooddb/food_entry_form.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "console/entry_fields.h"
#include "console/menus.h"
#include "fooddb/portion_scaling.h"

namespace fl {
namespace {

constexpr int kDescriptionRow = 3;
constexpr int kAmountRow = 4;
constexpr int kFirstColumn = 49;
constexpr int kLastTypedColumn = 79;  // 31 characters from column 49
constexpr int kShownColumn = 67;      // CHANGE shows the values held here, sign blank first
constexpr int kEntryColumn = 68;
constexpr int kAnswerRow = 22;

// Row k + 4 of the form holds nutrient k (display order): its label and the most it may hold
// per 100 grams in its display unit; the amount typed scales the limit.
struct FormField {
  std::string_view label;  // 17 characters
  float limitPer100g;
};
// Entry k is drawn on row 4 + k. Entry 0 is the ounces row, and FormLimit is only called with k
// from 1 up, so its limit of 0 is never used.
constexpr std::array<FormField, kNutrientRows + 1> kFields = {{
    {"OUNCES:         :", 0},
    {"CALORIES        :", 1000},
    {"PROTEIN        g:", 50},
    {"CARBOHYDRATES  g:", 100},
    {"FAT            g:", 100},
    {"FIBER          g:", 20},
    {"CHOLESTEROL   mg:", 3000},
    {"SODIUM        mg:", 10000},
    {"POTASSIUM     mg:", 10000},
    {"VITAMIN A     IU:", 10000},
    {"VITAMIN C     mg:", 2000},
    {"THIAMINE      mg:", 20},
    {"RIBOFLAVIN    mg:", 10},
    {"NIACIN        mg:", 50},
    {"CALCIUM       mg:", 10000},
    {"IRON          mg:", 100},
    {"PHOSPHORUS    mg:", 10000},
}};
// Every label has the same width, so the held values written at column 67 and the typing at column
// 68 line up on every row.
static_assert(std::all_of(kFields.begin(), kFields.end(),
                          [](const FormField& f) { return f.label.size() == 17; }));

int RowOf(int nutrient) {
  return nutrient + 4;
}

// Rows 3..22 are blanked from column 49, and values is reset, so nothing from an earlier form
// carries over into this one.
void PrepareForm(Console& con, SupplementOperation op, const FoodRecord& edit, FormValues& values) {
  for (int row = 3; row <= 22; ++row) con.WriteAt(row, kFirstColumn, std::string(30, ' '));
  DrawFrame(con, 48, 80, 2, 23);
  for (int k = 0; k <= kNutrientRows; ++k)
    con.WriteAt(kAmountRow + k, kFirstColumn, kFields[k].label);
  con.WriteAt(kAnswerRow, 50, "ACCEPT DATA (Y/N)? ");
  values = FormValues{};
  if (op != SupplementOperation::Change) return;

  // Stored values are per 100 grams. Holding 3.5 ounces lets the numbers be shown as the food
  // stores them, so the form starts from that portion.
  values.amount = 3.5f;
  values.description = DescriptionText(edit);
  con.WriteAt(kDescriptionRow, kFirstColumn, values.description);
  con.PlaceCursor(kAmountRow, kShownColumn);
  WriteNumber(con, values.amount);
  for (int k = 1; k <= kNutrientRows; ++k) {
    // The stored integer is copied as it is, so a field left with Enter keeps exactly that number
    // rather than one rebuilt from the value shown.
    values.stored[k] = NutrientTable()[k].stored(edit);
    con.PlaceCursor(RowOf(k), kShownColumn);
    WriteNumber(con, NutrientValue(edit, k));
  }
}

// One pass through the fields; false after Esc (or "-1" as the description).
bool FillFields(Console& con, SupplementOperation op, bool redo, FormValues& values) {
  // On the first pass of APPEND or INSERT nothing is held yet. An empty description is therefore
  // refused, and the amount and calories must be typed. On CHANGE or a redo, Enter keeps what is
  // held.
  const bool fresh = !redo && op != SupplementOperation::Change;
  std::string text;
  do {
    text = DescriptionEntry(con, kDescriptionRow);
  } while (fresh && text.empty());
  if (text == kTextCancelled) return false;
  if (!text.empty()) values.description = text;

  const EntryMode mode = fresh ? EntryMode::Value : EntryMode::Null;
  int column = kEntryColumn;
  float amount =
      NumberEntry(con, kAmountRow, column, 3, NumberKind::Real, mode, kLeastFormAmount,
                  kMostFormAmount);
  if (amount == kNumberCancelled) return false;
  if (amount != kNumberKept) values.amount = amount;

  for (int k = 1; k <= kNutrientRows; ++k) {
    const bool calories = k == 1;
    // The limit follows the amount held at this moment, so a new amount typed in this pass changes
    // every limit after it. For example, 7 ounces is two 3.5-ounce portions, so protein may reach
    // 100 g. A kept nutrient stays the same per-100-gram integer even when the amount changes.
    const float highest = FormLimit(k, values.amount);
    column = kEntryColumn;
    float typed =
        NumberEntry(con, RowOf(k), column, 4, calories ? NumberKind::Whole : NumberKind::Real,
                    calories ? mode : EntryMode::Null, 0, highest);
    if (typed == kNumberCancelled) return false;
    if (typed != kNumberKept)
      values.stored[k] = StoredFromLabel(typed, NutrientTable()[k].scale, values.amount);
  }
  return true;
}

// All nutrient values overwrite the record, but the description changes only when one was typed.
void TakeValues(const FormValues& values, FoodRecord& edit) {
  if (!values.description.empty()) SetDescription(edit, values.description);
  for (int k = 1; k <= kNutrientRows; ++k) NutrientTable()[k].store(edit, values.stored[k]);
}

}  // namespace

// The product is formed in double and rounded once to float.
float FormLimit(int k, float amount) {
  const float portions = float(double(amount) / kOuncesPer100g);
  return float(double(portions) * kFields[size_t(k)].limitPer100g);
}

// For example, 0.7 mg of thiamine at scale 100 gives 70.0f, and for 3.5 ounces this stores 70.
int32_t StoredFromLabel(float typed, int scale, float amount) {
  return StoredFromScaled(float(double(typed) * scale), amount);
}

int32_t StoredFromScaled(float scaled, float amount) {
  const double per100g = ScaleTo100g(scaled, amount);
  // The limits keep every value within 16 bits; the clamp only guards the record's width.
  return int32_t(std::clamp(per100g, -32768.0, 32767.0));
}

// The first pass runs with redo false. Every answer other than yes goes round again with redo
// true. An Esc or "-1" returns before `edit` is touched. APPEND and INSERT start from an empty
// FoodRecord, so no field of the chosen food carries over; CHANGE edits the food in place.
bool FoodEntryForm(Console& con, SupplementOperation op, FoodRecord& edit) {
  FormValues values;
  PrepareForm(con, op, edit, values);
  for (bool redo = false;; redo = true) {
    if (!FillFields(con, op, redo, values)) return false;
    // Points the console's prompt position at the answer field just after the ACCEPT text on row
    // 22.
    con.promptRow = kAnswerRow;
    con.promptColumn = kEntryColumn;
    if (IsYes(AskYesNo(con))) break;
  }
  if (op != SupplementOperation::Change) edit = FoodRecord{};
  TakeValues(values, edit);
  return true;
}

std::string DescriptionEntry(Console& con, int row) {
  std::string text;
  int column = kFirstColumn;
  for (;;) {
    con.PlaceCursor(row, column, true);
    const KeyCode key = con.ReadKey();
    if (key == keys::Backspace) {
      // The removed character stays visible under the cursor until it is typed over.
      const int before = column;
      if (column > kFirstColumn) --column;
      // The text's length always equals column − 49, so trimming by the column keeps the two in
      // step. At column 49 the text stays empty.
      text.resize(size_t(column - kFirstColumn));
      con.WriteAt(row, before, "  ");
    } else if (key == keys::Enter) {
      return text;
    } else if (key == keys::Esc) {
      return kTextCancelled;
    } else if (!key.extended && key.code >= 20 && key.code <= 126) {
      // Codes 20 to 31 are taken like printable characters; the 32nd character is ignored.
      if (column > kLastTypedColumn) continue;
      text += char(key.code);
      con.WriteAt(row, column, std::string(1, char(key.code)));
      ++column;
    }
  }
}

}  // namespace fl
