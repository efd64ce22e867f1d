#pragma once
// Makes a whole food database, FLFOOD.DAT and FL.HDR, from the foods of each category: used by
// the importer that prepares the shipped data and by the test fixtures. The program itself only
// reads these files and rewrites the user's category (see food_index.h, food_record.h).
//
// Layout: categories 1..22 one after another, each one run of records sorted by description, so
// that its foods are grouped by first letter. The letter index of a category gives for each letter
// the first food beginning with it; for a letter no food begins with, the first food after where
// it would stand, or the category's last food when none follows. So every entry lies inside its
// category (an empty category's entries all hold its first record, where its foods would start).
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "fooddb/food_index.h"
#include "fooddb/food_record.h"
#include "storage/io_status.h"

namespace fl {

// Index 1..22 (index 0 unused).
using FoodsByCategory = std::array<std::vector<FoodRecord>, kCategoryCount + 1>;

struct FoodDatabaseFiles {
  std::string foodFile;   // FLFOOD.DAT bytes
  std::string indexFile;  // FL.HDR bytes: 22 records
  CategoryBounds bounds;
};

// Sorts foods by their description, byte by byte.
void SortByDescription(std::vector<FoodRecord>& foods);

// The letter index of one sorted category whose first record is `first`.
FoodIndexRecord BuildLetterIndex(const std::vector<FoodRecord>& sorted, long first);

// Both files for foods already sorted within each category.
FoodDatabaseFiles BuildFoodDatabase(const FoodsByCategory& sorted);

// Replaces FLFOOD.DAT and FL.HDR in `folder`, each atomically.
IoStatus WriteFoodDatabase(const std::filesystem::path& folder, const FoodDatabaseFiles& files);

}  // namespace fl
