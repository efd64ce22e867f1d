#include "meals/composition_display.h"

#include <string>

#include "console/box_chars.h"
#include "console/entry_fields.h"
#include "console/menus.h"
#include "meals/measure_entry.h"
#include "textformat/number_text.h"

namespace fl {
namespace {

constexpr int kPanelColumn = 43;  // labels, description, measure field
constexpr int kUnitsColumn = 65;  // every amount's units digit, whatever its mask
constexpr int kRdaColumn = 75;
constexpr int kDivider = 74;  // between the amounts and the %RDA column
constexpr int kFirstNutrientRow = 7;

int PanelRow(int k) {
  return kFirstNutrientRow - 1 + k;
}

// The column where a masked amount starts so that its units digit lands in column 65.
int AmountColumn(std::string_view mask) {
  size_t whole = mask.find('.');
  if (whole == std::string_view::npos) whole = mask.size();
  return kUnitsColumn + 1 - int(whole);
}

// The mask is chosen on the unrounded value: 999.95 takes "###.#", rounds to 1000.0 and
// overflows it ("%1000.0").
std::string_view RdaMask(float percent) {
  return percent < 1000 ? "###.#" : "#####";
}

void WriteChar(Console& con, int row, int column, char ch) {
  con.WriteAt(row, column, std::string(1, ch));
}

// "FOR  3 / 1 / 89 ": each number as number text with its trailing blank.
std::string HeadingDateText(std::string_view dateText, HeadingDate entryDate) {
  if (entryDate.month == 0) return std::string(dateText);
  return NumberText(entryDate.month) + " /" + NumberText(entryDate.day) + " /" +
         NumberText(entryDate.year) + " ";
}

}  // namespace

void SummaryHeader(Console& con, std::string_view dateText, HeadingDate entryDate) {
  con.Normal();
  con.ClearScreen();
  con.PlaceCursor(1, 16);
  con.WriteHighlighted("SUMMARY OF FOOD AND COMPOSITION FOR " +
                       HeadingDateText(dateText, entryDate));
  const std::string line(80, kBoxHorizontal);
  con.WriteAt(3, 1, line);
  for (int row = 4; row <= 22; ++row) {
    WriteChar(con, row, 42, kBoxVertical);
    WriteChar(con, row, kDivider, kBoxVertical);
  }
  WriteChar(con, 3, 42, kBoxJoinDown);
  WriteChar(con, 3, kDivider, kBoxJoinDown);
  con.WriteAt(5, 1, line);
  WriteChar(con, 5, 42, kBoxCross);
  WriteChar(con, 5, kDivider, kBoxCross);
  con.WriteAt(4, 12, "DESCRIPTION");
  con.WriteAt(4, 34, "OZ");
  con.WriteAt(4, 39, "CAL");
  con.WriteAt(4, 49, "TOTAL COMPOSITION");
  con.WriteAt(4, 75, "% RDA");
}

std::string CompositionAmountText(const Composition& shown, int k) {
  return MaskedText(NutrientTable()[size_t(k)].mask, shown.amount[size_t(k)]);
}

std::string CompositionRdaText(const Composition& shown, int k) {
  for (int j = 1; j <= kRdaCount; ++j) {
    if (kRdaReferences[size_t(j)].nutrient != k) continue;
    const float percent = shown.rda[size_t(j)];
    return MaskedText(RdaMask(percent), percent);
  }
  return "";
}

void ShowComposition(Console& con, const Composition& shown) {
  const auto& table = NutrientTable();
  for (int k = 1; k <= kNutrientRows; ++k)
    con.WriteAt(PanelRow(k), kPanelColumn, table[size_t(k)].label);
  for (int k = 1; k <= kNutrientRows; ++k) {
    con.PlaceCursor(PanelRow(k), AmountColumn(table[size_t(k)].mask));
    con.screen().WriteUnfitted(CompositionAmountText(shown, k));
  }
  for (int j = 1; j <= kRdaCount; ++j) {
    const int k = kRdaReferences[size_t(j)].nutrient;
    con.PlaceCursor(PanelRow(k), kRdaColumn);
    con.screen().WriteUnfitted(CompositionRdaText(shown, k));
  }
}

float FoodAmountPanel(Console& con, const FoodRecord& food) {
  con.WriteAt(3, kPanelColumn, DescriptionText(food));
  con.WriteAt(5, kRdaColumn, "% RDA");
  con.WriteAt(6, kPanelColumn, std::string(37, kBoxHorizontal));
  DrawDivider(con, kDivider, 2, 23);
  WriteChar(con, 6, kDivider, kBoxCross);  // where it crosses the line under the measure field
  return MeasureEntry(con, 5, kPanelColumn, EntryMode::Value);
}

std::optional<float> AcceptFoodScreen(Console& con, const FoodRecord& food, MealState& meal) {
  con.Normal();
  for (int row = 1; row <= 23; ++row) con.WriteAt(row, kPanelColumn, std::string(37, ' '));
  DrawFrame(con, 42, 80, 2, 23);
  // After N the panel's upper part is drawn again; the declined amount's composition stays
  // until the new one is shown.
  for (;;) {
    float ounces = FoodAmountPanel(con, food);
    if (ounces == kNumberCancelled) return std::nullopt;
    ComputeItemComposition(food, ounces, meal.shown);
    ShowComposition(con, meal.shown);
    const std::string& answer = AskYesNoAt(con, 23, 50, "ACCEPT DATA (Y/N)? ", 68);
    if (IsEsc(answer)) return std::nullopt;
    if (IsYes(answer)) {
      AddToMealTotals(meal);
      return ounces;
    }
  }
}

}  // namespace fl
