#pragma once
// The 16 nutrients in display order (1 CALORIES .. 16 PHOSPHORUS): their screen labels, print
// masks, the food record field each comes from and the scale that turns the stored integer into
// the display unit (a stored Protein of 123 is 12.3 g). The mask follows the scale: "#####" for
// 1, "###.#" for 10, "##.##" for 100.
#include <array>
#include <cstdint>
#include <string_view>

#include "fooddb/food_record.h"

namespace fl {

inline constexpr int kNutrientRows = 16;

struct NutrientRow {
  std::string_view label;         // 31 characters: name left, unit in the last columns
  std::string_view labelPer100g;  // 33 characters, shown above the food list
  std::string_view mask;          // 5 characters
  int scale;                      // 1, 10 or 100
  int32_t (*stored)(const FoodRecord&);      // the field's stored integer
  void (*store)(FoodRecord&, int32_t value);  // sets the field (cut to its width by the caller)
};

// Row k = 1..16 (index 0 unused).
const std::array<NutrientRow, kNutrientRows + 1>& NutrientTable();

// Nutrient k of the food per 100 grams in its display unit: the stored integer over the scale.
float NutrientValue(const FoodRecord& food, int k);

}  // namespace fl
