/*
 * Gives each kept food's household portions the number of its record in the food file, then writes
 * them as lines. The record numbers are rebuilt by walking the sorted foods category by category.
 * Each kept food is matched back to its number by category and description text.
 */
#include "fooddb/household_portions.h"

#include <algorithm>
#include <map>

#include "storage/atomic_file.h"

namespace fl::import {
namespace {

// The first record of each category as BuildFoodDatabase lays them out, and each kept food's
// record: its place in its sorted category.
std::map<const SourceFood*, long> RecordsOfFoods(const ImportResult& result) {
  std::map<std::pair<int, std::string>, long> byText;
  // Numbers start at 1 and run on across categories in category order, one per food record.
  long record = 1;
  for (int c = 1; c <= kCategoryCount; ++c)
    for (const FoodRecord& food : result.foods[size_t(c)]) byText[{c, DescriptionText(food)}] = record++;
  std::map<const SourceFood*, long> records;
  for (const ImportedFood& kept : result.kept) {
    auto it = byText.find({kept.category, DescriptionText(kept.record)});
    // A kept food whose category and text match no laid-out record gets no number, so its portions
    // are left out.
    if (it != byText.end()) records[kept.source] = it->second;
  }
  return records;
}

}  // namespace

std::vector<FoodPortion> ImportPortions(const ImportResult& result) {
  std::vector<FoodPortion> all;
  for (const auto& [source, record] : RecordsOfFoods(result)) {
    for (FoodPortion p : source->portions) {
      p.record = record;
      all.push_back(p);
    }
  }
  // The map visits foods in pointer order, so this sort puts the portions in record order. Being
  // stable, it keeps each food's portions in the source's order.
  std::stable_sort(all.begin(), all.end(),
                   [](const FoodPortion& a, const FoodPortion& b) { return a.record < b.record; });
  return all;
}

IoStatus WritePortions(const std::filesystem::path& folder,
                       const std::vector<FoodPortion>& portions) {
  std::string text;
  for (const FoodPortion& p : portions) text += PortionLine(p);
  return ReplaceFile(folder / kPortionFileName, text);
}

}  // namespace fl::import
