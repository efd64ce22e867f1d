/*
 * Builds the food file and the index file from foods already grouped by category. Records are laid
 * end to end in category order. The index starts with one record of category bounds, followed by
 * letter records. SortByDescription gives the unsigned byte order that BuildLetterIndex relies on.
 * WriteFoodDatabase replaces the food file first and then the index.
 */
#include "fooddb/food_database_files.h"

#include <algorithm>

#include "storage/atomic_file.h"
#include "storage/record_file.h"

namespace fl {
namespace {

constexpr int kLetters = 26;

void AppendIndexRecord(std::string& out, const FoodIndexRecord& values) {
  std::array<uint8_t, kFoodIndexRecordLength> bytes{};
  // Value i is stored as a 16-bit field at byte 2 × (i − 1).
  for (int i = 1; i <= kLetters; ++i) PutI16(bytes, size_t(i - 1) * 2, values[size_t(i)]);
  out.append(bytes.begin(), bytes.end());
}

}  // namespace

void SortByDescription(std::vector<FoodRecord>& foods) {
  // The sort is stable, so foods with equal descriptions keep their input order; the unsigned
  // comparison puts bytes of 128 and above after ASCII.
  std::stable_sort(foods.begin(), foods.end(), [](const FoodRecord& a, const FoodRecord& b) {
    return std::lexicographical_compare(
        a.description.begin(), a.description.end(), b.description.begin(), b.description.end(),
        [](char x, char y) { return uint8_t(x) < uint8_t(y); });
  });
}

FoodIndexRecord BuildLetterIndex(const std::vector<FoodRecord>& sorted, long first) {
  FoodIndexRecord index{};
  // For an empty category, last equals first.
  const long last = first + std::max<long>(long(sorted.size()) - 1, 0);
  size_t at = 0;  // the first food not before the current letter
  for (int i = 1; i <= kLetters; ++i) {
    const uint8_t letter = uint8_t('A' + i - 1);
    while (at < sorted.size() && uint8_t(sorted[at].description[0]) < letter) ++at;
    // With first = 100 and the foods APPLE, BANANA, CHERRY: A gives 100, B gives 101, and C gives
    // 102; D and later find no food, so they point to the last food, 102.
    index[size_t(i)] = ToI16(double(at < sorted.size() ? first + long(at) : last));
  }
  return index;
}

FoodDatabaseFiles BuildFoodDatabase(const FoodsByCategory& sorted) {
  FoodDatabaseFiles files;
  std::array<FoodIndexRecord, kCategoryCount + 1> letters{};
  long next = 1;
  for (int c = 1; c <= kCategoryCount; ++c) {
    files.bounds.first[size_t(c)] = next;
    letters[size_t(c)] = BuildLetterIndex(sorted[size_t(c)], next);
    for (const FoodRecord& food : sorted[size_t(c)]) {
      auto bytes = EncodeFoodRecord(food);
      files.foodFile.append(bytes.begin(), bytes.end());
    }
    next += long(sorted[size_t(c)].size());
  }
  // Slot 23 holds one past the last record, which is the end of category 22.
  files.bounds.first[kCategoryCount + 1] = next;

  FoodIndexRecord boundsRecord{};  // values 24..26 stay 0
  for (int i = 1; i <= kCategoryCount + 1; ++i)
    boundsRecord[size_t(i)] = ToI16(double(files.bounds.first[size_t(i)]));
  AppendIndexRecord(files.indexFile, boundsRecord);
  // Only categories 1 to 21 get a letter record; the user's category is searched by paging
  // instead.
  for (int c = 1; c < kCategoryCount; ++c) AppendIndexRecord(files.indexFile, letters[size_t(c)]);
  return files;
}

IoStatus WriteFoodDatabase(const std::filesystem::path& folder, const FoodDatabaseFiles& files) {
  // If the food file fails to be replaced, the index is left untouched.
  if (IoStatus st = ReplaceFile(folder / kFoodFileName, files.foodFile); !st) return st;
  return ReplaceFile(folder / kFoodIndexFileName, files.indexFile);
}

}  // namespace fl
