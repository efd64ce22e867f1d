/*
 * Converts a FoodRecord to and from its fixed-length byte layout: the description first, then
 * eleven 16-bit nutrients from byte 31, vitamin A as 32 bits at byte 53, and four 16-bit nutrients
 * from byte 57. The member-pointer tables give the encoder and the decoder the same field order.
 * ReadFoodRecord and WriteFoodRecord move record n of a file through ReadRecord and WriteRecord.
 */
#include "fooddb/food_record.h"

#include <algorithm>
#include <vector>

#include "storage/record_file.h"

namespace fl {
namespace {

// The 16-bit fields in file order, from byte 31 to byte 51, then 57 to 63 (VitaminA sits between).
using Field16 = int16_t FoodRecord::*;
constexpr std::array<Field16, 11> kFieldsBeforeVitaminA = {
    &FoodRecord::calories, &FoodRecord::cholesterol, &FoodRecord::fat,
    &FoodRecord::carbohydrates, &FoodRecord::fiber, &FoodRecord::protein,
    &FoodRecord::calcium, &FoodRecord::phosphorus, &FoodRecord::iron,
    &FoodRecord::sodium, &FoodRecord::potassium};
constexpr std::array<Field16, 4> kFieldsAfterVitaminA = {
    &FoodRecord::thiamine, &FoodRecord::riboflavin, &FoodRecord::niacin, &FoodRecord::vitaminC};
constexpr size_t kFirstNumberAt = 31;
// 31 + 2 × 11 = 53, so vitamin A directly follows the eleventh field, and its 4 bytes end where
// byte 57 begins.
constexpr size_t kVitaminAAt = 53;
constexpr size_t kAfterVitaminAAt = 57;

}  // namespace

std::string DescriptionText(const FoodRecord& food) {
  return std::string(food.description.begin(), food.description.end());
}

void SetDescription(FoodRecord& food, std::string_view text) {
  // The description is padded with blanks, and longer text is cut. DescriptionText therefore
  // returns the trailing blanks too.
  food.description.fill(' ');
  std::copy_n(text.begin(), std::min(text.size(), kDescriptionLength), food.description.begin());
}

std::array<uint8_t, kFoodRecordLength> EncodeFoodRecord(const FoodRecord& food) {
  // The array starts zeroed, so any byte no field covers is written as 0.
  std::array<uint8_t, kFoodRecordLength> b{};
  std::copy(food.description.begin(), food.description.end(), b.begin());
  for (size_t i = 0; i < kFieldsBeforeVitaminA.size(); ++i)
    PutI16(b, kFirstNumberAt + 2 * i, food.*kFieldsBeforeVitaminA[i]);
  PutI32(b, kVitaminAAt, food.vitaminA);
  for (size_t i = 0; i < kFieldsAfterVitaminA.size(); ++i)
    PutI16(b, kAfterVitaminAAt + 2 * i, food.*kFieldsAfterVitaminA[i]);
  return b;
}

FoodRecord DecodeFoodRecord(std::span<const uint8_t, kFoodRecordLength> b) {
  FoodRecord food;
  std::copy_n(b.begin(), kDescriptionLength, food.description.begin());
  for (size_t i = 0; i < kFieldsBeforeVitaminA.size(); ++i)
    food.*kFieldsBeforeVitaminA[i] = GetI16(b, kFirstNumberAt + 2 * i);
  food.vitaminA = GetI32(b, kVitaminAAt);
  for (size_t i = 0; i < kFieldsAfterVitaminA.size(); ++i)
    food.*kFieldsAfterVitaminA[i] = GetI16(b, kAfterVitaminAAt + 2 * i);
  return food;
}

IoStatus ReadFoodRecord(const std::filesystem::path& file, long n, FoodRecord& out) {
  std::vector<uint8_t> bytes;
  IoStatus st = ReadRecord(file, kFoodRecordLength, n, bytes);
  // The record is decoded only after a successful read, so `out` is unchanged when the read fails.
  if (st) out = DecodeFoodRecord(std::span<const uint8_t, kFoodRecordLength>(bytes.data(), kFoodRecordLength));
  return st;
}

IoStatus WriteFoodRecord(const std::filesystem::path& file, long n, const FoodRecord& food) {
  return WriteRecord(file, kFoodRecordLength, n, EncodeFoodRecord(food));
}

}  // namespace fl
