/*
 * Converts values between per-100-gram and per-amount figures, flooring a double-precision
 * quotient in each direction.
 */
#include "fooddb/portion_scaling.h"

#include <cmath>

namespace fl {

float ScaleToAmount(float value, float ounces) {
  return static_cast<float>(std::floor(double(value) * double(ounces) / kOuncesPer100g));
}

float ScaleTo100g(float value, float ounces) {
  return static_cast<float>(std::floor(double(value) * kOuncesPer100g / double(ounces)));
}

}  // namespace fl
