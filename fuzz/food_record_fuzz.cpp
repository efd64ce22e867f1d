// The food record reader (FLFOOD.DAT): every whole record decoded, encoded back to the same
// bytes, and scaled to a teaspoon, 100 grams and a large amount; then the file opened and read
// the way food analysis reads it.
#include <cstdlib>
#include <cstring>

#include "fooddb/food_file.h"
#include "fooddb/food_record.h"
#include "fooddb/portion_scaling.h"
#include "fuzz_support.h"

namespace fl {
namespace {

void Scale(const FoodRecord& food) {
  const int16_t values[] = {food.calories, food.cholesterol, food.fat,      food.carbohydrates,
                            food.fiber,    food.protein,     food.calcium,  food.phosphorus,
                            food.iron,     food.sodium,      food.potassium};
  for (float ounces : {0.1666667f, 3.5f, 9999.0f}) {
    for (int16_t v : values) (void)ScaleToAmount(v, ounces);
    (void)ScaleToAmount(float(food.vitaminA), ounces);
    (void)ScaleTo100g(food.calories, ounces);
  }
}

}  // namespace
}  // namespace fl

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (size_t at = 0; at + fl::kFoodRecordLength <= size; at += fl::kFoodRecordLength) {
    std::span<const uint8_t, fl::kFoodRecordLength> bytes(data + at, fl::kFoodRecordLength);
    fl::FoodRecord food = fl::DecodeFoodRecord(bytes);
    auto back = fl::EncodeFoodRecord(food);
    if (std::memcmp(back.data(), bytes.data(), bytes.size()) != 0) std::abort();
    (void)fl::DescriptionText(food);
    fl::Scale(food);
  }
  fl::fuzz::PutFile("FLFOOD.DAT", fl::fuzz::AsText(data, size));
  fl::CategoryBounds bounds;
  bounds.first.fill(1);
  bounds.first[23] = long(size / fl::kFoodRecordLength) + 1;
  try {
    fl::FoodFile file = fl::FoodFile::Open(fl::fuzz::FuzzFolder(), bounds);
    for (long n = 0; n <= file.RecordCount() + 1; ++n) (void)file.Read(n);
  } catch (const fl::MissingFile&) {
  }
  return 0;
}
