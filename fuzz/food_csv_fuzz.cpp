// The CSV of the user's own foods (import foods): the input is the file. The CSV reader must give
// the same rows and the same verdict whether the bytes come whole or one at a time; an accepted
// file must hold foods within the entry form's limits, and those foods, written as `export foods`
// writes them, must read back as the very same records.
#include <cstdlib>
#include <string>
#include <vector>

#include "fooddb/food_csv_import.h"
#include "fooddb/food_entry_form.h"
#include "fooddb/food_table.h"
#include "fuzz_support.h"
#include "textformat/csv_reader.h"

namespace fl {
namespace {

constexpr long kRoom = 64;

struct Reading {
  std::vector<CsvRow> rows;
  CsvOutcome outcome;
};

Reading Read(std::string_view text, size_t step) {
  Reading r;
  CsvReader reader([&](const CsvRow& row) {
    r.rows.push_back(row);
    return true;
  });
  for (size_t at = 0; at < text.size(); at += step) reader.Feed(text.substr(at, step));
  r.outcome = reader.Finish();
  return r;
}

bool Same(const Reading& a, const Reading& b) {
  if (a.outcome.status != b.outcome.status || a.outcome.line != b.outcome.line ||
      a.rows.size() != b.rows.size())
    return false;
  for (size_t i = 0; i < a.rows.size(); ++i)
    if (a.rows[i].line != b.rows[i].line || a.rows[i].fields != b.rows[i].fields) return false;
  return true;
}

void CheckWithinTheFormsLimits(const FoodRecord& food) {
  const std::string description = DescriptionText(food);
  if (description.find_first_not_of(' ') == std::string::npos) std::abort();
  for (int k = 1; k <= kNutrientRows; ++k) {
    const NutrientRow& nutrient = NutrientTable()[size_t(k)];
    const int32_t stored = nutrient.stored(food);
    if (stored < 0 || float(stored) > FormLimit(k, 3.5f) * float(nutrient.scale)) std::abort();
  }
}

}  // namespace
}  // namespace fl

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fl::fuzz::AsText(data, size);
  if (!fl::Same(fl::Read(text, 1), fl::Read(text, text.size() + 1))) std::abort();

  const fl::ImportedFoods read = fl::ParseFoodsCsv(text, fl::kRoom);
  if (read.ok() == read.foods.empty() || long(read.foods.size()) > fl::kRoom) std::abort();
  if (!read.ok()) return 0;
  fl::DataTable exported{fl::FoodTableColumns(), {}};
  for (const fl::FoodRecord& food : read.foods) {
    fl::CheckWithinTheFormsLimits(food);
    exported.rows.push_back(fl::FoodRow(1, fl::kSupplementaryCategory, food));
  }
  const fl::ImportedFoods again = fl::ParseFoodsCsv(fl::CsvText(exported), fl::kRoom);
  if (!again.ok() || again.foods != read.foods) std::abort();
  return 0;
}
