#pragma once
// Exact rounding of the source's decimal amounts into stored units: "0.065" mg of thiamine at
// scale 100 is 6.5, stored 6 (halves go to the even neighbour, as every conversion of this
// program does). Working on the decimal text, not on a binary double, keeps 6.5 a true half.
#include <cstdint>
#include <optional>
#include <string_view>

namespace fl::import {

// text × scale (scale a power of ten) rounded to a whole number; nothing for text that is not a
// decimal number ("12", "-0.5", "1.25E2") or whose value would not fit 64 bits.
std::optional<int64_t> RoundScaled(std::string_view text, int scale);

}  // namespace fl::import
