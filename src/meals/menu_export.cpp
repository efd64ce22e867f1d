/*
 * Builds a DataTable from a saved menu file. MenuTable resolves the name, reads the file, rebuilds
 * the meal with RecomputeMeal for its totals, then adds one ItemRow per item, a TotalRow and an
 * RdaRow. Each item's values are computed again on their own, because RecomputeMeal leaves only
 * the last item's values in the shown composition.
 */
#include "meals/menu_export.h"

#include <system_error>

#include "fooddb/food_index.h"
#include "fooddb/food_table.h"
#include "fooddb/portion_scaling.h"
#include "meals/composition_display.h"
#include "meals/food_analysis.h"
#include "meals/menu_file.h"

namespace fl {
namespace {

constexpr std::string_view kGramsMask = "#####.#";

void AddAmounts(std::vector<DataCell>& row, const Composition& values) {
  for (int k = 1; k <= kNutrientRows; ++k)
    row.push_back(MaskedCell(NutrientTable()[size_t(k)].mask, values.amount[size_t(k)]));
}

std::vector<DataCell> ItemRow(const MealItem& item, const FoodFile& foods) {
  Composition values;
  ComputeItemComposition(foods.Read(item.record).value_or(FoodRecord{}), item.amount, values);
  std::vector<DataCell> row = {
      WholeCell(item.record), TextCell(ExportedDescription(item.description)),
      NumberCell(item.amount),
      MaskedCell(kGramsMask, float(double(item.amount) * 100 / kOuncesPer100g))};
  AddAmounts(row, values);
  return row;
}

std::vector<DataCell> TotalRow(const Composition& totals) {
  std::vector<DataCell> row = {DataCell{}, TextCell("TOTAL"), DataCell{}, DataCell{}};
  AddAmounts(row, totals);
  return row;
}

std::vector<DataCell> RdaRow(const Composition& totals) {
  std::vector<DataCell> row(4 + kNutrientRows);
  row[1] = TextCell("% RDA");
  for (int j = 1; j <= kRdaCount; ++j) {
    const float percent = totals.rda[size_t(j)];
    // Columns 0..3 are record, description, ounces and grams, so nutrient row n lands at index 3 +
    // n: nutrient 1 goes to index 4.
    row[size_t(3 + kRdaReferences[size_t(j)].nutrient)] = MaskedCell(RdaMask(percent), percent);
  }
  return row;
}

IoStatus Unreadable(const std::filesystem::path& file) {
  std::error_code ec;
  const std::string quoted = "\"" + file.filename().string() + "\"";
  if (!std::filesystem::exists(file, ec))
    return IoStatus::Fail("FOOD MENU FILE " + quoted + " DOES NOT EXIST");
  // A file that exists but that ReadMenuFile refused or could not open gets this second message.
  return IoStatus::Fail("FOOD MENU FILE " + quoted + " CANNOT BE READ: IT IS NOT A MENU FILE");
}

}  // namespace

std::filesystem::path MenuFileNamed(const std::filesystem::path& folder, std::string_view name) {
  if (name.empty() || name.find('/') != std::string_view::npos) return {};
  std::string file(name);
  std::string ending = file.size() > 4 ? file.substr(file.size() - 4) : "";
  for (char& c : ending) c = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
  // A ".MNU" ending in any letter case is dropped and the capital one added: "lunch.mnu" becomes
  // "lunch.MNU", but ".mnu" alone becomes ".mnu.MNU".
  if (ending == kMenuExtension) file.resize(file.size() - 4);
  file += kMenuExtension;
  return folder / file;
}

IoStatus MenuTable(const std::filesystem::path& folder, std::string_view name, DataTable& out) {
  const std::filesystem::path file = MenuFileNamed(folder, name);
  if (file.empty())
    return IoStatus::Fail("\"" + std::string(name) + "\" IS NOT THE NAME OF A MENU FILE");
  // The columns are set before the file is read, so a refused menu file still leaves these
  // headers, with no rows.
  out.columns = {"record", "description", "ounces", "grams"};
  for (int k = 1; k <= kNutrientRows; ++k) out.columns.emplace_back(NutrientColumn(k));
  out.rows.clear();
  try {
    const CategoryBounds bounds = LoadCategoryBounds(folder);
    MealState meal;
    // kLastPossibleFoodRecord is passed rather than the database's last record, so a food deleted
    // since the save still reads, as an item with a blank description.
    if (!ReadMenuFile(file, kLastPossibleFoodRecord, meal.menu)) return Unreadable(file);
    const FoodFile foods = FoodFile::Open(folder, bounds);
    RecomputeMeal(meal, foods);
    for (int i = 1; i <= meal.menu.count; ++i)
      out.rows.push_back(ItemRow(meal.menu.items[size_t(i)], foods));
    out.rows.push_back(TotalRow(meal.totals));
    out.rows.push_back(RdaRow(meal.totals));
  } catch (const MissingFile& missing) {
    return IoStatus::Fail(MissingFileMessage(missing));
  }
  return IoStatus::Ok();
}

}  // namespace fl
