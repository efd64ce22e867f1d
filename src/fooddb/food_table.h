#pragma once
// Foods as a table for other programs (CSV or JSON, textformat/data_table.h), and the columns a
// CSV of the user's own foods is read back with (food_csv_import.h):
//
//   record, category, description, serving_g, calories_kcal, protein_g, carbohydrates_g, fat_g,
//   fiber_g, cholesterol_mg, sodium_mg, potassium_mg, vitamin_a_iu, vitamin_c_mg, thiamine_mg,
//   riboflavin_mg, niacin_mg, calcium_mg, iron_mg, phosphorus_mg
//
// One row per food: its FLFOOD.DAT record number, its category's name, the description without
// its trailing blanks (in UTF-8), the serving the values are for (always 100 g here) and the 16
// values per 100 g in their display units with the decimals of the food list's masks (a stored
// Thiamine of 105 is 1.05): the stored integers come back exactly from them.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fooddb/food_index.h"
#include "fooddb/food_record.h"
#include "fooddb/nutrient_table.h"
#include "storage/io_status.h"
#include "textformat/data_table.h"

namespace fl {

// The column name of nutrient k (1..16, nutrient table order).
std::string_view NutrientColumn(int k);
inline constexpr std::string_view kServingGramsColumn = "serving_g";
inline constexpr std::string_view kServingOuncesColumn = "serving_oz";

// The description as other programs read it: trailing blanks dropped, the screen's characters
// (code page 437) in UTF-8.
std::string ExportedDescription(std::string_view description);
std::string ExportedDescription(const FoodRecord& food);

// What a reader of the food files says of a missing or damaged one.
std::string MissingFileMessage(const MissingFile& missing);

// The columns above, and one food's row.
std::vector<std::string> FoodTableColumns();
std::vector<DataCell> FoodRow(long record, int category, const FoodRecord& food);

// Category 1..22, or 0 for every food.
IoStatus FoodsTable(const std::filesystem::path& folder, int category, DataTable& out);

}  // namespace fl
