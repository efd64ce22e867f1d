/*
 * Rounds decimal text times a power-of-ten scale to a 64-bit integer without floating point: it
 * keeps the digits as text with a decimal exponent, shifts the exponent by the scale, then splits
 * whole from fraction and rounds half to even.
 */
#include "fooddb/decimal_rounding.h"

#include <cctype>
#include <string>

namespace fl::import {
namespace {

constexpr int kMaxDigits = 17;  // keeps every product below 2^63

bool IsDigit(char ch) {
  return std::isdigit(uint8_t(ch)) != 0;
}

}  // namespace

std::optional<int64_t> RoundScaled(std::string_view text, int scale) {
  size_t i = 0;
  bool negative = i < text.size() && (text[i] == '-' || text[i] == '+') && text[i++] == '-';
  std::string digits;
  int exponent = 0;  // value = digits × 10^exponent
  bool any = false, point = false;
  for (; i < text.size() && (IsDigit(text[i]) || (text[i] == '.' && !point)); ++i) {
    if (text[i] == '.') {
      point = true;
      continue;
    }
    any = true;
    // Leading zeros are dropped, but after the point they still lower the exponent: "0.065" gives
    // digits 65, exponent -3.
    if (digits.empty() && text[i] == '0') {
      if (point) --exponent;
      continue;
    }
    digits += text[i];
    if (point) --exponent;
  }
  if (!any) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t used = 0;
    try {
      exponent += std::stoi(std::string(text.substr(i + 1)), &used);
    } catch (...) {
      return std::nullopt;
    }
    i += 1 + used;
  }
  if (i != text.size()) return std::nullopt;
  // Each factor of ten in scale adds one; scale 100 turns -3 into -1.
  for (int s = scale; s > 1; s /= 10) ++exponent;
  if (exponent >= 0) {
    digits.append(size_t(exponent), '0');
    exponent = 0;
  }
  // Now value = digits × 10^exponent with exponent <= 0: split into whole and fraction.
  const size_t fraction = size_t(-exponent);
  // Pads so one whole digit exists: digits 5, fraction 3 become 0005.
  if (digits.size() <= fraction) digits.insert(0, fraction + 1 - digits.size(), '0');
  const size_t wholeDigits = digits.size() - fraction;
  if (wholeDigits > kMaxDigits) return std::nullopt;
  int64_t whole = 0;
  for (size_t d = 0; d < wholeDigits; ++d) whole = whole * 10 + (digits[d] - '0');
  if (fraction > 0) {
    std::string_view rest = std::string_view(digits).substr(wholeDigits);
    const int first = rest[0] - '0';
    const bool beyondHalf = rest.find_first_not_of('0', 1) != std::string_view::npos;
    // For "0.065" at 100, whole 6, rest 5, nothing beyond, 6 even: stays 6.
    if (first > 5 || (first == 5 && (beyondHalf || whole % 2 == 1))) ++whole;
  }
  return negative ? -whole : whole;
}

}  // namespace fl::import
