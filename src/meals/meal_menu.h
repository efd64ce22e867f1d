#pragma once
// The meal being planned and every calculation on it: the MealMenu of up to 16 items, each a food
// of FLFOOD.DAT (by record number) with an amount in ounces, and the two whole-run compositions,
// ShownComposition (what the composition panel shows) and MealTotals (running sums over the
// items). An item's own values are not stored: they are recomputed from its food record.
#include <array>
#include <span>
#include <string>

#include "fooddb/food_file.h"
#include "fooddb/food_record.h"
#include "meals/composition.h"

namespace fl {

inline constexpr int kMaxMealItems = 16;

struct MealItem {
  long record = 0;          // FLFOOD.DAT record: the food's only identity
  float amount = 0;         // ounces
  std::string description;  // 31 characters as stored
  float calories = 0;       // ScaleToAmount(calories per 100 g, amount)
  bool operator==(const MealItem&) const = default;
};

struct MealMenu {
  int count = 0;
  std::array<MealItem, kMaxMealItems + 1> items{};  // 1..count (index 0 unused)
  std::string dateText;  // "MM-DD-YYYY": the system date, or the text of the menu file read
  int countRead = 0;     // items of the menu file read last in this run (0 before any)
};

// Whole-run meal state.
struct MealState {
  MealMenu menu;
  Composition shown;   // ShownComposition
  Composition totals;  // MealTotals; its calories are offered by the diet manager
};

// Fills `shown` with one food's values for an amount, with the %RDA of the nine nutrients that
// have an RDA reference.
void ComputeItemComposition(const FoodRecord& food, float ounces, Composition& shown);

// Adds every amount and %RDA of `shown` into the totals (the meal's %RDA is the sum of the
// items' %RDA values).
void AddToMealTotals(MealState& meal);
void ShowMealTotals(MealState& meal);   // shown = totals
void ClearMealTotals(MealState& meal);  // totals = 0

// Rebuilds every item's description and calories and the totals from the food file; afterwards
// `shown` holds the last item's values (all zero for an empty meal). An item whose record lies
// beyond the end of the file shows a blank description and zero values.
void RecomputeMeal(MealState& meal, const FoodFile& foods);

// The item list operations. Positions above count hold no item (a default MealItem); an item
// number outside 1..count is ignored.
bool AppendItem(MealMenu& menu, const MealItem& item);  // false when the menu is full
void DeleteItem(MealMenu& menu, int k);                 // items k+1.. move down one
void SetItemAmount(MealMenu& menu, int k, float ounces);
void EmptyMeal(MealMenu& menu);  // count = 0
// The whole list from a menu file: the items in order, at most 16 of them kept.
void ReplaceItems(MealMenu& menu, std::span<const MealItem> items);

}  // namespace fl
