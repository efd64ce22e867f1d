/*
 * Turns food records into rows of a data table for other programs and names its columns.
 * FoodsTable loads the category bounds, opens the food file and walks the chosen categories'
 * records in order, building each row with FoodRow. FoodRow and FoodTableColumns both run through
 * nutrients 1..16 in the same order, so each cell lines up with its column name. Descriptions pass
 * through ExportedDescription, which drops trailing blanks and converts each byte with AppendUtf8.
 * A missing file, whether thrown as MissingFile or found by a failed read, ends in a failure
 * status naming the file.
 */
#include "fooddb/food_table.h"

#include <array>

#include "console/cp437.h"
#include "fooddb/food_category.h"
#include "fooddb/food_file.h"
#include "fooddb/food_index.h"

namespace fl {
namespace {

// Index 0 is empty so that nutrient k sits at index k.
constexpr std::array<std::string_view, kNutrientRows + 1> kNutrientColumns = {
    "",           "calories_kcal", "protein_g",      "carbohydrates_g", "fat_g",
    "fiber_g",    "cholesterol_mg", "sodium_mg",     "potassium_mg",    "vitamin_a_iu",
    "vitamin_c_mg", "thiamine_mg",  "riboflavin_mg", "niacin_mg",       "calcium_mg",
    "iron_mg",    "phosphorus_mg",
};

}  // namespace

std::string_view NutrientColumn(int k) {
  return k >= 1 && k <= kNutrientRows ? kNutrientColumns[size_t(k)] : std::string_view{};
}

std::string MissingFileMessage(const MissingFile& missing) {
  return "FILE " + missing.name + " IS MISSING OR DAMAGED.";
}

std::string ExportedDescription(const FoodRecord& food) {
  return ExportedDescription(std::string_view(food.description.data(), food.description.size()));
}

std::string ExportedDescription(std::string_view text) {
  // For an all-blank text, find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is
  // empty.
  text = text.substr(0, text.find_last_not_of(' ') + 1);
  std::string utf8;
  for (char c : text) AppendUtf8(utf8, uint8_t(c));
  return utf8;
}

std::vector<std::string> FoodTableColumns() {
  std::vector<std::string> columns = {"record", "category", "description",
                                      std::string(kServingGramsColumn)};
  for (int k = 1; k <= kNutrientRows; ++k) columns.emplace_back(NutrientColumn(k));
  return columns;
}

std::vector<DataCell> FoodRow(long record, int category, const FoodRecord& food) {
  std::vector<DataCell> row = {WholeCell(record), TextCell(std::string(CategoryName(category))),
                               TextCell(ExportedDescription(food)), WholeCell(100)};
  for (int k = 1; k <= kNutrientRows; ++k)
    row.push_back(MaskedCell(NutrientTable()[size_t(k)].mask, NutrientValue(food, k)));
  return row;
}

IoStatus FoodsTable(const std::filesystem::path& folder, int category, DataTable& out) {
  out.columns = FoodTableColumns();
  out.rows.clear();
  try {
    const CategoryBounds bounds = LoadCategoryBounds(folder);
    const FoodFile foods = FoodFile::Open(folder, bounds);
    // Category 0 widens the range to every category, 1 through kCategoryCount.
    const int first = category == 0 ? 1 : category;
    const int last = category == 0 ? kCategoryCount : category;
    for (int c = first; c <= last; ++c) {
      for (long n = bounds.Begin(c); n < bounds.End(c); ++n) {
        const std::optional<FoodRecord> food = foods.Read(n);
        // Rows read before the failure stay in out.
        if (!food) return IoStatus::Fail(MissingFileMessage({kFoodFileName}));
        out.rows.push_back(FoodRow(n, c, *food));
      }
    }
  } catch (const MissingFile& missing) {
    return IoStatus::Fail(MissingFileMessage(missing));
  }
  return IoStatus::Ok();
}

}  // namespace fl
