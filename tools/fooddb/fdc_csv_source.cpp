/*
 * Loads the four CSV files of a folder into `out.foods` as SourceFoods. LoadTable reads each file
 * into a Table whose columns are found by header name. Categories then give each category id its
 * series, and nutrients give each nutrient id its row. Food rows become foods keyed by id, and
 * amount rows fill those foods. The foods are sorted by id taken as a number, and a note counts
 * the foods of other data types that were skipped.
 */
#include "fooddb/fdc_csv_source.h"

#include <algorithm>
#include <map>

#include "storage/atomic_file.h"
#include "textformat/csv_reader.h"

namespace fl::import {
namespace {

// One CSV file with its columns found by name.
struct Table {
  std::vector<std::vector<std::string>> rows;  // without the header
  std::map<std::string, size_t> column;

  // The field of `row` in column `name`, empty when the row is short.
  std::string Field(const std::vector<std::string>& row, const std::string& name) const {
    // `at` throws when `name` is no header; callers ask only for required columns, or for
    // data_type after checking it exists.
    size_t at = column.at(name);
    return at < row.size() ? row[at] : std::string();
  }
};

// The file's rows through the shared CSV reader; the first is the header.
IoStatus LoadTable(const std::filesystem::path& file, std::vector<std::string> required,
                   Table& out) {
  std::string text;
  if (IoStatus st = ReadWholeFile(file, text); !st) return st;
  // The callback returns true to keep reading, so every row, header included, is stored.
  const CsvOutcome read = ReadCsvText(text, [&](const CsvRow& row) {
    out.rows.push_back(row.fields);
    return true;
  });
  if (!read)
    return IoStatus::Fail(file.filename().string() + " line " + std::to_string(read.line) + ": " +
                          read.message);
  if (out.rows.empty()) return IoStatus::Fail(file.filename().string() + " is empty");
  // With a repeated header name, the last column of that name wins.
  for (size_t i = 0; i < out.rows[0].size(); ++i) out.column[out.rows[0][i]] = i;
  out.rows.erase(out.rows.begin());
  for (const std::string& name : required)
    if (!out.column.count(name))
      return IoStatus::Fail(file.filename().string() + " has no column " + name);
  return IoStatus::Ok();
}

// atoi gives 0 for text that does not start with a number.
int ToInt(const std::string& text) {
  return std::atoi(text.c_str());
}

}  // namespace

IoStatus ReadFdcCsvFolder(const std::filesystem::path& folder, SourceRead& out) {
  Table food, category, nutrient, amounts;
  // Files load in turn, and the first failure skips the rest and is returned.
  IoStatus st = LoadTable(folder / "food.csv", {"fdc_id", "description", "food_category_id"}, food);
  if (st) st = LoadTable(folder / "food_category.csv", {"id", "code"}, category);
  if (st) st = LoadTable(folder / "nutrient.csv", {"id", "nutrient_nbr"}, nutrient);
  if (st)
    st = LoadTable(folder / "food_nutrient.csv", {"fdc_id", "nutrient_id", "amount"}, amounts);
  if (!st) return st;

  std::map<std::string, int> seriesOfCategory;  // "13" -> 13, from the code "1300"
  for (const auto& row : category.rows)
    seriesOfCategory[category.Field(row, "id")] = ToInt(category.Field(row, "code")) / 100;
  std::map<std::string, int> rowOfNutrient;  // nutrient id -> our row
  for (const auto& row : nutrient.rows)
    if (int k = RowOfNutrientNumber(ToInt(nutrient.Field(row, "nutrient_nbr"))); k != 0)
      rowOfNutrient[nutrient.Field(row, "id")] = k;

  std::map<std::string, SourceFood> foods;
  size_t otherTypes = 0;
  // Without a data_type column, every food is taken.
  const bool typed = food.column.count("data_type") != 0;
  for (const auto& row : food.rows) {
    if (typed && food.Field(row, "data_type") != "sr_legacy_food") {
      ++otherTypes;
      continue;
    }
    SourceFood f;
    f.id = food.Field(row, "fdc_id");
    f.description = food.Field(row, "description");
    auto series = seriesOfCategory.find(food.Field(row, "food_category_id"));
    // A category id missing from food_category.csv gives series 0.
    f.series = series == seriesOfCategory.end() ? 0 : series->second;
    // A repeated fdc_id replaces the earlier food.
    foods[f.id] = std::move(f);
  }
  for (const auto& row : amounts.rows) {
    auto f = foods.find(amounts.Field(row, "fdc_id"));
    auto k = rowOfNutrient.find(amounts.Field(row, "nutrient_id"));
    if (f != foods.end() && k != rowOfNutrient.end())
      f->second.amount[size_t(k->second)] = amounts.Field(row, "amount");
  }

  for (auto& [id, f] : foods) out.foods.push_back(std::move(f));
  std::stable_sort(out.foods.begin(), out.foods.end(),
                   [](const SourceFood& a, const SourceFood& b) {
                     // Comparing length first orders digit ids numerically: "999" comes before
                     // "1000".
                     return a.id.size() != b.id.size() ? a.id.size() < b.id.size() : a.id < b.id;
                   });
  if (otherTypes)
    out.notes.push_back("skipped " + std::to_string(otherTypes) +
                        " foods of other data types than sr_legacy_food");
  return IoStatus::Ok();
}

}  // namespace fl::import
