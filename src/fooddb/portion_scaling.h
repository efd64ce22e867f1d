#pragma once
// Food values are stored per 100 grams and amounts are held in ounces; 3.5 ounces stand for
// 100 grams in every conversion. Both conversions work on the single-precision operands in double
// precision and take the floor of the exact quotient, never of a quotient first rounded to single
// precision: 21 kcal per 100 g for one teaspoon (0.1666667 oz) is 1.0000000298... and gives 1.
namespace fl {

inline constexpr double kOuncesPer100g = 3.5;

// A per-100-gram value for an amount: floor(value × ounces / 3.5).
float ScaleToAmount(float value, float ounces);

// A value for an amount back to 100 grams: floor(value × 3.5 / ounces). The user's food entry
// form turns label values into stored values with it.
float ScaleTo100g(float value, float ounces);

}  // namespace fl
