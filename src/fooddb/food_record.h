#pragma once
// FLFOOD.DAT and FLUSER.DAT: files of 65-byte food records, record n at byte (n - 1) × 65, no
// header. Integers are two's complement, little-endian. Every amount is per 100 grams.
//
//   offset width field          stored unit      offset width field          stored unit
//        0    31 Description    blank-padded         45     2 Phosphorus     1 mg
//       31     2 Calories       1 kcal               47     2 Iron           0.1 mg
//       33     2 Cholesterol    1 mg                 49     2 Sodium         1 mg
//       35     2 Fat            0.1 g                51     2 Potassium      1 mg
//       37     2 Carbohydrates  0.1 g                53     4 VitaminA       1 IU (32-bit)
//       39     2 Fiber          0.1 g                57     2 Thiamine       0.01 mg
//       41     2 Protein        0.1 g                59     2 Riboflavin     0.01 mg
//       43     2 Calcium        1 mg                 61     2 Niacin         0.1 mg
//                                                    63     2 VitaminC       1 mg
//
// The file order is not the display order (see nutrient_table.h). The description holds 8-bit
// characters of the screen's character set and is shown with its trailing blanks. Records are
// taken as they are: nothing is validated, negative values included.
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "storage/io_status.h"

namespace fl {

inline constexpr size_t kFoodRecordLength = 65;
inline constexpr size_t kDescriptionLength = 31;
inline constexpr char kFoodFileName[] = "FLFOOD.DAT";
inline constexpr char kUserFoodFileName[] = "FLUSER.DAT";

struct FoodRecord {
  std::array<char, kDescriptionLength> description{};  // blank-padded, not NUL-terminated
  int16_t calories = 0;
  int16_t cholesterol = 0;
  int16_t fat = 0;
  int16_t carbohydrates = 0;
  int16_t fiber = 0;
  int16_t protein = 0;
  int16_t calcium = 0;
  int16_t phosphorus = 0;
  int16_t iron = 0;
  int16_t sodium = 0;
  int16_t potassium = 0;
  int32_t vitaminA = 0;
  int16_t thiamine = 0;
  int16_t riboflavin = 0;
  int16_t niacin = 0;
  int16_t vitaminC = 0;

  bool operator==(const FoodRecord&) const = default;
};

// The 31 characters of the description, trailing blanks included.
std::string DescriptionText(const FoodRecord& food);

// Sets the description: the text cut to 31 characters and padded with blanks.
void SetDescription(FoodRecord& food, std::string_view text);

// The record's 65 bytes, and back.
std::array<uint8_t, kFoodRecordLength> EncodeFoodRecord(const FoodRecord& food);
FoodRecord DecodeFoodRecord(std::span<const uint8_t, kFoodRecordLength> bytes);

// Reads record n (from 1) of a food file. A missing file or a record beyond its end fails and
// leaves `out` as it was.
IoStatus ReadFoodRecord(const std::filesystem::path& file, long n, FoodRecord& out);

// Writes record n in place; a record past the end extends the file.
IoStatus WriteFoodRecord(const std::filesystem::path& file, long n, const FoodRecord& food);

}  // namespace fl
