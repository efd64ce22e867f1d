#include "fooddb/food_index.h"

#include <vector>

#include "storage/record_file.h"

namespace fl {
namespace {
const char kFoodIndexName[] = "FL.HDR";
}

FoodIndexRecord ReadFoodIndexRecord(const std::filesystem::path& folder, int n) {
  std::vector<uint8_t> bytes;
  if (!ReadRecord(folder / kFoodIndexName, kFoodIndexRecordLength, n, bytes))
    throw MissingFile{kFoodIndexName};
  FoodIndexRecord rec{};
  for (int i = 1; i <= 26; ++i) rec[i] = GetI16(bytes, size_t(i - 1) * 2);
  return rec;
}

bool BoundsInOrder(const CategoryBounds& bounds) {
  if (bounds.first[1] < 1) return false;
  for (int c = 1; c <= kCategoryCount; ++c)
    if (bounds.End(c) < bounds.Begin(c)) return false;
  return true;
}

CategoryBounds LoadCategoryBounds(const std::filesystem::path& folder) {
  FoodIndexRecord rec = ReadFoodIndexRecord(folder, 1);
  CategoryBounds bounds;
  for (int i = 1; i <= 23; ++i) bounds.first[i] = rec[i];
  // Every page and meal reads inside these ranges; bounds out of order would send them into
  // other categories or before the file, so such an index is as good as missing.
  if (!BoundsInOrder(bounds)) throw MissingFile{kFoodIndexName};
  return bounds;
}

IoStatus WriteCategoryBounds(const std::filesystem::path& folder, const CategoryBounds& bounds) {
  std::vector<uint8_t> bytes(kFoodIndexRecordLength, 0);
  for (int i = 1; i <= 23; ++i) PutI16(bytes, size_t(i - 1) * 2, ToI16(double(bounds.first[i])));
  return WriteRecord(folder / kFoodIndexName, kFoodIndexRecordLength, 1, bytes);
}

}  // namespace fl
