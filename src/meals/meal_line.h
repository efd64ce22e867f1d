#pragma once
// Foods and amounts as words on one line, for the command line's show and meal: "whole milk",
// "2 tablespoons", "1 cup whole milk, 2 oz cheddar". The food is taken by FindFoods (the best
// match) or by its record number; the amount goes through the acceptance screen's measures
// (OuncesOf), so the figures are the screens' own.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fooddb/food_database.h"
#include "meals/measure_entry.h"

namespace fl {

// What the user typed, in quotes for a message; a long text is cut to its first 40 characters so
// that a 10,000-word argument gives a line, not a page.
std::string QuotedInput(std::string_view text);
std::string ShortInput(std::string_view text);  // the same, without the quotes

// A food named by its record number (all digits) or by words. `error` says why none was taken.
struct FoodPick {
  long record = 0;
  std::string error;
};
FoodPick PickFood(std::string_view food, const FoodDatabase& db);

// A word meant as an amount: a number, or a number with a sign, which PickAmount refuses by name
// rather than taking it as a word of the food.
bool IsAmountWord(std::string_view word);

// A measure word as typed on the command line: the acceptance screen's words in either case
// ("cup", "CUPS", "Tablespoon") and the usual short forms (oz, tbsp, tbs, tsp, ml, g, l). Only
// whole words: the start of a measure's name ("tab", "c") or its plural, never a word that merely
// begins with a measure's letter ("medium" is not a milliliter).
std::optional<MeasureUnit> MeasureWord(std::string_view word);

// An amount: a number and a measure word, or a number of one of the food's household portions
// ("1 medium", "2 slices": grams, then as many grams through the gram measure); the ounces, or
// why it cannot be taken.
struct AmountPick {
  float ounces = 0;
  std::string error;
};
AmountPick PickAmount(std::string_view number, std::string_view measure,
                      const std::vector<FoodPortion>& portions = {});

// One item of a meal line as understood.
struct MealLineItem {
  std::string text;  // as typed, trimmed
  long record = 0;
  float ounces = 0;
  std::string error;  // why the item cannot be taken; empty when it is
};

// Items are separated by commas; each is a number, a measure word or portion, and the food's
// words ("1 cup whole milk", "1 medium banana", "2 large eggs"). A portion may be one to three
// words; the first reading whose food has that portion is taken. Every item is read, so that
// every fault is named at once. `db` needs its portions loaded for portions to be found.
std::vector<MealLineItem> ReadMealLine(std::string_view line, const FoodDatabase& db);

}  // namespace fl
