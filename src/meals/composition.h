#pragma once
// A nutrient composition: the 16 nutrient amounts in display units, in nutrient table order
// (1 CALORIES .. 16 PHOSPHORUS), and the 9 %RDA values. The meal's running totals (MealTotals)
// are one; their calories are also offered by the diet manager as the day's calories.
#include <array>

#include "fooddb/nutrient_table.h"

namespace fl {

inline constexpr int kRdaCount = 9;

// The nine nutrients with a recommended daily allowance, in %RDA order, and their reference
// amounts in the nutrient's display unit. The references are single-precision constants: 1.7
// is the float nearest to 1.7, and %RDA values are computed against exactly that.
struct RdaReference {
  int nutrient;     // 1..16, nutrient table order
  float reference;  // display unit of the nutrient
};
inline constexpr std::array<RdaReference, kRdaCount + 1> kRdaReferences = {{
    {0, 0.0f},
    {2, 45.0f},     // PROTEIN g
    {9, 5000.0f},   // VITAMIN A IU
    {10, 60.0f},    // VITAMIN C mg
    {11, 1.5f},     // THIAMINE mg
    {12, 1.7f},     // RIBOFLAVIN mg
    {13, 20.0f},    // NIACIN mg
    {14, 1000.0f},  // CALCIUM mg
    {15, 18.0f},    // IRON mg
    {16, 1000.0f},  // PHOSPHORUS mg
}};

struct Composition {
  std::array<float, kNutrientRows + 1> amount{};  // index 1..16
  std::array<float, kRdaCount + 1> rda{};         // index 1..9, nutrients of kRdaReferences
  float Calories() const { return amount[1]; }
  bool operator==(const Composition&) const = default;
};

}  // namespace fl
