#include "textformat/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace fl {
namespace {

constexpr int kSignificantDigits = 7;
constexpr int kFixedExponentLimit = 7;  // fixed form while |e| <= 7 and p <= 7

// Enough digits to write any binary32 value exactly: its finest bit is 2^-149, whose expansion
// ends 149 places after the point and holds about 105 significant digits. Writing them all and
// rounding by hand gives ties away from zero, which the library's own rounding (to even) does not.
constexpr int kExactPlaces = 150;

// Exact expansion d.ddd... x 10^exponent of a finite magnitude; digits holds every d.
struct ExactScientific {
  std::string digits;
  int exponent = 0;
};

ExactScientific ExactScientificDigits(float magnitude) {
  char buffer[256];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(magnitude),
                                 std::chars_format::scientific, kExactPlaces)
                       .ptr;
  const std::string_view text(buffer, end - buffer);  // d.ddd...e+XX
  const size_t e = text.find('e');
  ExactScientific result{std::string(1, text[0]) + std::string(text.substr(2, e - 2)), 0};
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), end, result.exponent);
  return result;
}

// Exact expansion of a finite magnitude as integer digits and kExactPlaces fraction digits.
struct ExactFixed {
  std::string integer;
  std::string fraction;
};

ExactFixed ExactFixedDigits(float magnitude) {
  char buffer[256];  // the largest binary32 has 39 integer digits
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(magnitude),
                                 std::chars_format::fixed, kExactPlaces)
                       .ptr;
  const std::string_view text(buffer, end - buffer);
  const size_t point = text.find('.');
  return {std::string(text.substr(0, point)), std::string(text.substr(point + 1))};
}

// Adds one to the last digit with carry; true when the carry runs out of the front (999 -> 000).
bool RoundUpLastDigit(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return false;
    }
    *it = '0';
  }
  return true;
}

// Digits for the values no rounding rule covers; none of the program's figures comes near them,
// but a damaged file must not crash the screen that shows it.
std::string NonFiniteDigits(float value) {
  return std::isnan(value) ? "NAN" : "INF";
}

// The magnitude rounded to 7 significant digits with trailing zeros dropped (D), and p, the
// number of digits before the point, so that the magnitude is .D x 10^p.
struct SignificantDigits {
  std::string digits;
  int point = 0;
};

SignificantDigits RoundToSignificant(float magnitude) {
  const ExactScientific exact = ExactScientificDigits(magnitude);
  SignificantDigits result{exact.digits.substr(0, kSignificantDigits), exact.exponent + 1};
  if (exact.digits[kSignificantDigits] >= '5' && RoundUpLastDigit(result.digits)) {
    result.digits.insert(0, "1");  // 9999999 became 10000000: keep seven digits, one more place
    result.digits.pop_back();
    ++result.point;
  }
  result.digits.erase(result.digits.find_last_not_of('0') + 1);
  return result;
}

std::string FixedForm(const SignificantDigits& s) {
  const int n = static_cast<int>(s.digits.size());
  if (s.point <= 0) return "." + std::string(-s.point, '0') + s.digits;
  if (s.point < n) return s.digits.substr(0, s.point) + "." + s.digits.substr(s.point);
  return s.digits + std::string(s.point - n, '0');
}

std::string ExponentForm(const SignificantDigits& s) {
  std::string text = s.digits.substr(0, 1);
  if (s.digits.size() > 1) text += "." + s.digits.substr(1);
  const int exponent = s.point - 1;
  const std::string magnitude = std::to_string(std::abs(exponent));
  text += exponent < 0 ? "E-" : "E+";
  if (magnitude.size() < 2) text += '0';
  return text + magnitude;
}

std::string UnsignedNumberText(float magnitude) {
  if (!std::isfinite(magnitude)) return NonFiniteDigits(magnitude);
  if (magnitude == 0) return "0";
  // A whole number of at most seven digits is its own text (the day numbers, calories).
  if (magnitude < 1e7f && magnitude == std::floor(magnitude))
    return std::to_string(static_cast<uint32_t>(magnitude));
  const SignificantDigits s = RoundToSignificant(magnitude);
  const int e = s.point - static_cast<int>(s.digits.size());
  const bool fixed =
      e >= -kFixedExponentLimit && e <= kFixedExponentLimit && s.point <= kFixedExponentLimit;
  return fixed ? FixedForm(s) : ExponentForm(s);
}

struct Mask {
  int places = 0;    // places before the point, the "-" included
  int decimals = 0;  // places after the point
};

// Only the count of places matters: every mask is "#"s with at most one point.
Mask ParseMask(std::string_view mask) {
  const size_t point = mask.find('.');
  if (point == std::string_view::npos) return {static_cast<int>(mask.size()), 0};
  return {static_cast<int>(point), static_cast<int>(mask.size() - point - 1)};
}

// The magnitude rounded to `decimals` places, halves away from zero, as its integer digits
// (without leading zeros, empty for zero) and exactly `decimals` fraction digits.
struct FixedDigits {
  std::string integer;
  std::string fraction;
};

// Below a million and with at most two decimals the rounding needs no long expansion: the
// magnitude times 100 holds at most 29 significant bits, so it and its sum with one half are
// exact in double precision, and the floor of that sum rounds halves away from zero.
std::optional<FixedDigits> RoundSmallToDecimals(float magnitude, int decimals) {
  constexpr double kScale[] = {1, 10, 100};
  if (magnitude >= 1e6f || decimals < 0 || decimals > 2) return std::nullopt;
  const auto units = static_cast<uint64_t>(std::floor(double(magnitude) * kScale[decimals] + 0.5));
  const auto whole = static_cast<uint64_t>(double(units) / kScale[decimals]);
  std::string fraction;
  if (decimals > 0) {
    fraction = std::to_string(units - whole * static_cast<uint64_t>(kScale[decimals]));
    fraction.insert(0, size_t(decimals) - fraction.size(), '0');
  }
  return FixedDigits{whole == 0 ? "" : std::to_string(whole), fraction};
}

FixedDigits RoundToDecimals(float magnitude, int decimals) {
  if (std::optional<FixedDigits> small = RoundSmallToDecimals(magnitude, decimals)) return *small;
  ExactFixed exact = ExactFixedDigits(magnitude);
  if (exact.fraction.size() <= static_cast<size_t>(decimals))
    exact.fraction.resize(decimals + 1, '0');
  std::string kept = exact.integer + exact.fraction.substr(0, decimals);
  if (exact.fraction[decimals] >= '5' && RoundUpLastDigit(kept)) kept.insert(0, "1");
  FixedDigits result{kept.substr(0, kept.size() - decimals), kept.substr(kept.size() - decimals)};
  result.integer.erase(0, result.integer.find_first_not_of('0'));  // all zeros: empty
  return result;
}

}  // namespace

std::string NumberText(float value) {
  return (value < 0 ? "-" : " ") + UnsignedNumberText(std::fabs(value));
}

std::string MaskedText(std::string_view mask, float value) {
  if (!std::isfinite(value)) return (value < 0 ? "%-" : "%") + NonFiniteDigits(value);
  const Mask m = ParseMask(mask);
  const FixedDigits rounded = RoundToDecimals(std::fabs(value), m.decimals);
  std::string integer = (value < 0 ? "-" : "") + rounded.integer;
  const int width = static_cast<int>(integer.size());
  if (rounded.integer.empty() && width < m.places) integer += '0';
  const std::string decimals = m.decimals > 0 ? "." + rounded.fraction : "";
  if (width > m.places) return "%" + integer + decimals;
  return std::string(m.places - integer.size(), ' ') + integer + decimals;
}

}  // namespace fl
