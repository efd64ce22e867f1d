/*
 * Finds a food in the shipped database by scanning its fixed-length records for a matching
 * description.
 */
#include "support/shipped_foods.h"

#include <string>

#include "fooddb/food_record.h"
#include "storage/atomic_file.h"

namespace fl::test {

std::filesystem::path ShippedDataFolder() {
  return std::filesystem::path(FL_SOURCE_DIR) / "data";
}

long ShippedRecord(std::string_view description) {
  std::string bytes;
  if (!ReadWholeFile(ShippedDataFolder() / kFoodFileName, bytes)) return 0;
  // Record numbers count from 1; a trailing part shorter than one record is never read.
  for (size_t at = 0; at + kFoodRecordLength <= bytes.size(); at += kFoodRecordLength) {
    std::string_view text = std::string_view(bytes).substr(at, kDescriptionLength);
    // An all-blank description becomes empty.
    text = text.substr(0, text.find_last_not_of(' ') + 1);
    if (text == description) return long(at / kFoodRecordLength) + 1;
  }
  return 0;
}

}  // namespace fl::test
