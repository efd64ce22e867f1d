#pragma once
// What the user sees of a meal's nutrients: the summary screen's fixed parts, the composition
// panel (16 amounts and 9 %RDA values of a Composition) and the food acceptance screen.
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "fooddb/food_record.h"
#include "meals/meal_menu.h"

namespace fl {

// The day recorded by the diet manager's last progress update in this run; month 0 until then.
struct HeadingDate {
  float month = 0;
  float day = 0;
  float year = 0;
};

// Clears the screen and draws the heading (the entry date once an update ran, else the meal's
// date text), the frame lines and the column headings.
void SummaryHeader(Console& con, std::string_view dateText, HeadingDate entryDate);

// The composition panel, rows 7 to 22, columns 43 to 79.
void ShowComposition(Console& con, const Composition& shown);

// What the panel writes for nutrient k (1..16): its amount under the nutrient's mask, and its
// %RDA ("###.#" below 1000, "#####" from 1000) or "" for a nutrient without an RDA reference.
// The command line prints the same texts.
std::string CompositionAmountText(const Composition& shown, int k);
std::string CompositionRdaText(const Composition& shown, int k);

// The upper part of the acceptance panel, then the measure and amount; ounces or -1 after Esc.
float FoodAmountPanel(Console& con, const FoodRecord& food);

// The food acceptance screen. On Y the food's values are added to the meal totals and the
// accepted amount in ounces is returned (the caller appends the item, with the calories now in
// meal.shown); nullopt after Esc: nothing was added.
std::optional<float> AcceptFoodScreen(Console& con, const FoodRecord& food, MealState& meal);

}  // namespace fl
