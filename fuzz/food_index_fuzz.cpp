// The food index reader (FL.HDR): record 1 as the category bounds, and every letter index.
#include "fooddb/food_index.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fl::fuzz::PutFile("FL.HDR", fl::fuzz::AsText(data, size));
  try {
    fl::CategoryBounds bounds = fl::LoadCategoryBounds(fl::fuzz::FuzzFolder());
    long total = 0;
    for (int c = 1; c <= fl::kCategoryCount; ++c) total += bounds.Count(c);
    (void)total;
    for (int n = 2; n <= fl::kCategoryCount; ++n)
      (void)fl::ReadFoodIndexRecord(fl::fuzz::FuzzFolder(), n);
  } catch (const fl::MissingFile&) {
  }
  return 0;
}
