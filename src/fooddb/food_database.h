#pragma once
// The whole food database in memory, for the command line and the find line: FLFOOD.DAT's bytes
// (the user's own foods included) and FL.HDR's category bounds, read once and checked against
// each other as FoodFile::Open checks them.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "fooddb/food_index.h"
#include "fooddb/food_portions.h"
#include "fooddb/food_record.h"

namespace fl {

struct FoodDatabase {
  CategoryBounds bounds;
  std::string foodFile;     // FLFOOD.DAT's bytes
  std::string portionFile;  // FLPORTN.DAT's text, when asked for and present

  // The household portions of record n (food_portions.h).
  std::vector<FoodPortion> PortionsOf(long n) const { return ParsePortions(portionFile, n); }

  long LastRecord() const { return bounds.End(kSupplementaryCategory) - 1; }
  // Record n (1..LastRecord()); nullopt outside.
  std::optional<FoodRecord> Record(long n) const;
  // The category (1..22) that holds record n; 0 for none.
  int CategoryOf(long n) const;
};

// Reads FL.HDR and FLFOOD.DAT in `folder`, and FLPORTN.DAT when `withPortions` (a missing one
// means no portions). Throws MissingFile naming the food file that is missing, damaged, or
// shorter than the index says.
FoodDatabase LoadFoodDatabase(const std::filesystem::path& folder, bool withPortions = false);

}  // namespace fl
