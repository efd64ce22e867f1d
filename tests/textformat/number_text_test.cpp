/*
 * Checks NumberText and MaskedText. NumberText writes a sign place, a space or "-", then at most
 * seven significant digits, dropping the zero before the point. It uses fixed form only when those
 * digits fit in seven places, and otherwise a mantissa with trailing zeros dropped and a signed
 * two-digit exponent. MaskedText rounds to the decimal places of a "#" mask and right-aligns the
 * result in the mask's width. When the rounded digits don't fit, it writes them whole behind a
 * "%".
 */
#include "textformat/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

namespace fl {
namespace {

struct NumberCase {
  float value;
  std::string text;
};

void PrintTo(const NumberCase& c, std::ostream* os) {
  *os << c.value << " -> \"" << c.text << '"';
}

class NumberTextTest : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberTextTest, WritesSignAndSevenSignificantDigits) {
  EXPECT_EQ(NumberText(GetParam().value), GetParam().text);
}

// 12345678 needs eight places before the point, so it rounds to 1.234568E+07. 0.01234567 would
// need eight after the point, so it also takes the exponent form, while 1e-7 fits as ".0000001".
// Negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    FixedAndExponentForms, NumberTextTest,
    testing::Values(NumberCase{1234567.0f, " 1234567"}, NumberCase{12345678.0f, " 1.234568E+07"},
                    NumberCase{1e7f, " 1E+07"}, NumberCase{1e6f, " 1000000"},
                    NumberCase{0.0001f, " .0001"}, NumberCase{1e-7f, " .0000001"},
                    NumberCase{1e-8f, " 1E-08"}, NumberCase{0.01234567f, " 1.234567E-02"},
                    NumberCase{0.1f, " .1"}, NumberCase{2.0f / 3.0f, " .6666667"},
                    NumberCase{-2.5f, "-2.5"}, NumberCase{0.0f, " 0"}, NumberCase{-0.0f, " 0"},
                    NumberCase{1.0f / 3.0f, " .3333333"}, NumberCase{100.0f / 3.0f, " 33.33333"},
                    NumberCase{-0.5f, "-.5"}, NumberCase{0.05f, " .05"}, NumberCase{12.5f, " 12.5"},
                    NumberCase{-3.0f, "-3"}));

// The eighth digit of the exact value decides, ties away from zero, and the form is chosen on
// the rounded digits.
INSTANTIATE_TEST_SUITE_P(
    RoundingOnExactValue, NumberTextTest,
    testing::Values(NumberCase{123456.75f, " 123456.8"},         // exact tie rounds up
                    NumberCase{16777215.0f, " 1.677722E+07"},    // exact tie in exponent form
                    NumberCase{999999.96875f, " 1000000"},       // carry through every digit
                    NumberCase{9.9999994e-8f, " 9.999999E-08"},  // seven digits: e is -14
                    NumberCase{-123456.75f, "-123456.8"}, NumberCase{FLT_MAX, " 3.402823E+38"},
                    NumberCase{FLT_TRUE_MIN, " 1.401298E-45"}));

struct MaskCase {
  std::string mask;
  float value;
  std::string text;
};

void PrintTo(const MaskCase& c, std::ostream* os) {
  *os << c.mask << ' ' << c.value << " -> \"" << c.text << '"';
}

class MaskedTextTest : public testing::TestWithParam<MaskCase> {};

TEST_P(MaskedTextTest, RightAlignsRoundedNumber) {
  EXPECT_EQ(MaskedText(GetParam().mask, GetParam().value), GetParam().text);
}

// Overflow is judged after rounding: 99.96 under "##.#" fits before rounding but becomes 100.0,
// which needs three places, giving "%100.0". Halves round away from zero, so 7.5 under "####" is "
// 8".
INSTANTIATE_TEST_SUITE_P(
    SixMasks, MaskedTextTest,
    testing::Values(MaskCase{"##.#", 5.0f, " 5.0"}, MaskCase{"##.#", 12.34f, "12.3"},
                    MaskCase{"##.#", 0.5f, " 0.5"}, MaskCase{"##.#", -5.25f, "-5.3"},
                    MaskCase{"##.#", 123.4f, "%123.4"}, MaskCase{"##.#", 99.96f, "%100.0"},
                    MaskCase{"####", 7.5f, "   8"}, MaskCase{"####", 12345.0f, "%12345"},
                    MaskCase{"#####", 40000.0f, "40000"}, MaskCase{"###.#", 12.3f, " 12.3"},
                    MaskCase{"##.##", 0.07f, " 0.07"}, MaskCase{"##.##", 0.125f, " 0.13"},
                    MaskCase{"##", 5.0f, " 5"}, MaskCase{"##", 12.0f, "12"},
                    MaskCase{"#####", 99999.6f, "%100000"}));

// Rounding is on the value as held: 0.05 is held a little above, 0.35 a little below.
INSTANTIATE_TEST_SUITE_P(
    HalvesAndZeros, MaskedTextTest,
    testing::Values(MaskCase{"##.#", 2.25f, " 2.3"}, MaskCase{"##.#", 0.05f, " 0.1"},
                    MaskCase{"##.#", 0.35f, " 0.3"}, MaskCase{"##.##", 0.0f, " 0.00"},
                    MaskCase{"####", 0.0f, "   0"}, MaskCase{"##", 0.4f, " 0"},
                    MaskCase{"##.#", 9.96f, "10.0"}, MaskCase{"##", -0.0f, " 0"},
                    MaskCase{"##.##", 2.675f, " 2.67"}, MaskCase{"##.##", 1.005f, " 1.00"},
                    MaskCase{"###.#", 999.95f, "%1000.0"},
                    MaskCase{"#####", 999999.5f, "%1000000"},
                    MaskCase{"#####", 1000000.5f, "%1000001"}));

// The "-" takes one of the places before the point, so it can push a value into overflow.
INSTANTIATE_TEST_SUITE_P(
    NegativeValues, MaskedTextTest,
    testing::Values(MaskCase{"##.#", -0.5f, "-0.5"}, MaskCase{"##", -5.0f, "-5"},
                    MaskCase{"##.#", -12.3f, "%-12.3"}, MaskCase{"####", -999.5f, "%-1000"},
                    MaskCase{"##.#", -0.04f, "-0.0"}, MaskCase{"###.#", -12.3f, "-12.3"}));

// Only the first character is checked. NaN, the infinities and values far wider than "##.#" must
// all start with "%".
TEST(MaskedTextAbsurdValues, BeginWithPercent) {
  for (const float value : {NAN, INFINITY, -INFINITY, FLT_MAX, -FLT_MAX, 1e10f}) {
    EXPECT_EQ(MaskedText("##.#", value).front(), '%') << value;
  }
}

}  // namespace
}  // namespace fl
