#pragma once
// A nutrient composition: the 16 nutrient amounts in display units, in nutrient table order
// (1 CALORIES .. 16 PHOSPHORUS), and the 9 %RDA values. The meal's running totals (MealTotals)
// are one; their calories are also offered by the diet manager as the day's calories.
#include <array>

#include "fooddb/nutrient_table.h"

namespace fl {

inline constexpr int kRdaCount = 9;

struct Composition {
  std::array<float, kNutrientRows + 1> amount{};  // index 1..16
  std::array<float, kRdaCount + 1> rda{};          // index 1..9
  float Calories() const { return amount[1]; }
};

}  // namespace fl
