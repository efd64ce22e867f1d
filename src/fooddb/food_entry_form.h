#pragma once
// The form on which the user types a food of their own from its label (APPEND, INSERT) or
// corrects one (CHANGE), in the right frame of the supplement screen (columns 48..80, rows
// 2..23): a description, an amount in ounces and the 16 nutrient amounts in that amount. Every
// amount typed is turned into the per-100-gram integer that FLFOOD.DAT stores; values left with
// Enter keep what is held. "ACCEPT DATA (Y/N)? " ends the form on Y; any other answer goes round
// the fields again with everything held, Enter keeping each.
#include <array>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "fooddb/food_record.h"
#include "fooddb/nutrient_table.h"
#include "fooddb/supplement_rewrite.h"

namespace fl {

// What the form holds while the user types.
struct FormValues {
  std::string description;                          // empty: the description held stays
  float amount = 0;                                 // ounces
  std::array<int32_t, kNutrientRows + 1> stored{};  // 1..16, stored units (index 0 unused)
};

// The amounts the form takes, in ounces.
inline constexpr float kLeastFormAmount = 0.1f;
inline constexpr float kMostFormAmount = 32;

// The most the form takes for nutrient k (1..16) given for `amount` ounces: its limit per 100 g
// (1000 kcal, 50 g protein ...) times the 100-gram portions in the amount.
float FormLimit(int k, float amount);

// The stored per-100-gram integer for v typed for `amount` ounces of a nutrient shown at
// `scale`: floor(v × scale × 3.5 / amount), with v × scale first rounded to single precision
// (0.7 mg thiamine typed for 3.5 ounces stores 70, not 69).
int32_t StoredFromLabel(float typed, int scale, float amount);
// The same from v × scale already rounded to single precision (a reader of decimal text forms the
// product from the decimal itself: "1.05" × 100 is 105, where the float nearest 1.05 gives 104.99999).
int32_t StoredFromScaled(float scaled, float amount);

// Runs the form for APPEND, INSERT or CHANGE (`edit` holding the chosen food for CHANGE). True
// when accepted: `edit` then holds the new food. False after Esc, or "-1" typed as the
// description: `edit` is untouched and nothing must be written.
bool FoodEntryForm(Console& con, SupplementOperation op, FoodRecord& edit);

// A description of up to 31 characters (codes 20 to 126) typed from column 49 of `row`: the text,
// possibly empty, or "-1" after Esc.
std::string DescriptionEntry(Console& con, int row);

}  // namespace fl
