#pragma once
// The three ways a number reaches the user or a text file. Every rule works on the exact value of
// the single-precision number, never on a decimal approximation of it.
//
// Number text: a sign character (a blank for zero and positive numbers, "-" for negative ones)
// followed by the magnitude rounded to 7 significant digits, ties away from zero, trailing zeros
// dropped. Fixed form while the exponent e of D × 10^e lies in -7..7 and the digits before the
// point p = n + e are at most 7 (.5, .0001, 1234567, 2.5); otherwise exponent form
// (1.234568E+07, 1E-08).
//
// Masked text: masks "##", "####", "#####", "##.#", "###.#", "##.##": w places before the point,
// d decimals. The magnitude is rounded to d decimals, halves away from zero; the integer part
// (with its "-") is right-aligned in the w places, 0 shown when there is room; decimals written
// in full. An integer part too wide for w gives "%" followed by the number at its own width.
#include <string>
#include <string_view>

namespace fl {

std::string NumberText(float value);

std::string MaskedText(std::string_view mask, float value);

}  // namespace fl
