/*
 * Reads FL.HDR records through ReadRecord and decodes their signed 16-bit values.
 * LoadCategoryBounds turns record 1 into CategoryBounds and refuses bounds that are out of order.
 * IndexValue and PutCategoryBounds read and rewrite record 1 inside FL.HDR's bytes held in memory.
 */
#include "fooddb/food_index.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <span>
#include <vector>

#include "storage/record_file.h"

namespace fl {

FileTrouble TroubleOf(int error) {
  return error == ENOENT ? FileTrouble::Missing : FileTrouble::Unreadable;
}

FoodIndexRecord ReadFoodIndexRecord(const std::filesystem::path& folder, int n) {
  std::vector<uint8_t> bytes;
  // A failure with no error number is taken as a file too short for record n, and is reported as
  // damaged.
  if (IoStatus st = ReadRecord(folder / kFoodIndexFileName, kFoodIndexRecordLength, n, bytes); !st)
    throw MissingFile{kFoodIndexFileName,
                      st.error == 0 ? FileTrouble::Damaged : TroubleOf(st.error)};
  FoodIndexRecord rec{};
  // Value i sits at byte 2 × (i − 1) of the record.
  for (int i = 1; i <= 26; ++i) rec[i] = GetI16(bytes, size_t(i - 1) * 2);
  return rec;
}

bool BoundsInOrder(const CategoryBounds& bounds) {
  // Checking each End against its Begin covers entries 1..23. For example, entries 1, 40, 40, 35
  // pass categories 1 and 2 (the second is empty) but fail category 3, because 35 is below 40.
  if (bounds.first[1] < 1) return false;
  for (int c = 1; c <= kCategoryCount; ++c)
    if (bounds.End(c) < bounds.Begin(c)) return false;
  return true;
}

CategoryBounds LoadCategoryBounds(const std::filesystem::path& folder) {
  FoodIndexRecord rec = ReadFoodIndexRecord(folder, 1);
  CategoryBounds bounds;
  // Only entries 1..23 are taken; values 24..26 are never read.
  for (int i = 1; i <= 23; ++i) bounds.first[i] = rec[i];
  // Every page and meal reads inside these ranges; bounds out of order would send them into
  // other categories or before the file, so such an index is as good as missing.
  if (!BoundsInOrder(bounds)) throw MissingFile{kFoodIndexFileName, FileTrouble::Damaged};
  return bounds;
}

long IndexValue(std::string_view index, int i) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(index.data());
  return GetI16(std::span<const uint8_t>(bytes, index.size()), size_t(i - 1) * 2);
}

void PutCategoryBounds(std::string& index, const CategoryBounds& bounds) {
  // The record is built zeroed, so values 24..26 are written as 0.
  std::array<uint8_t, kFoodIndexRecordLength> record{};  // values 24..26 stay 0
  for (int i = 1; i <= kCategoryCount + 1; ++i)
    PutI16(record, size_t(i - 1) * 2, ToI16(double(bounds.first[size_t(i)])));
  // Bytes shorter than one record grow so the copy fits. Bytes past byte 52, the letter index
  // records, are left as they are.
  if (index.size() < record.size()) index.resize(record.size());
  std::memcpy(index.data(), record.data(), record.size());
}

}  // namespace fl
