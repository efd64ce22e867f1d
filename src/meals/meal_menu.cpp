#include "meals/meal_menu.h"

#include <algorithm>

#include "fooddb/portion_scaling.h"

namespace fl {
namespace {

// What an item shows when its record lies beyond the end of the food file (the user's foods were
// shortened since the menu was saved): a blank description and zero values.
FoodRecord NoFood() {
  FoodRecord food;
  food.description.fill(' ');
  return food;
}

bool IsItem(const MealMenu& menu, int k) {
  return k >= 1 && k <= menu.count;
}

}  // namespace

void ComputeItemComposition(const FoodRecord& food, float ounces, Composition& shown) {
  const auto& table = NutrientTable();
  for (int k = 1; k <= kNutrientRows; ++k) {
    const NutrientRow& row = table[size_t(k)];
    float raw = ScaleToAmount(float(row.stored(food)), ounces);
    shown.amount[size_t(k)] = row.scale == 1 ? raw : float(double(raw) / row.scale);
  }
  // From the stored single-precision amount: the multiplication by 100 first, then the division.
  for (int j = 1; j <= kRdaCount; ++j) {
    const RdaReference& ref = kRdaReferences[size_t(j)];
    shown.rda[size_t(j)] =
        float(double(shown.amount[size_t(ref.nutrient)]) * 100.0 / double(ref.reference));
  }
}

void AddToMealTotals(MealState& meal) {
  // Single-precision sums, one value at a time: the meal's %RDA is the sum of the items' %RDA.
  for (int k = 1; k <= kNutrientRows; ++k)
    meal.totals.amount[size_t(k)] += meal.shown.amount[size_t(k)];
  for (int j = 1; j <= kRdaCount; ++j) meal.totals.rda[size_t(j)] += meal.shown.rda[size_t(j)];
}

void ShowMealTotals(MealState& meal) {
  meal.shown = meal.totals;
}

void ClearMealTotals(MealState& meal) {
  meal.totals = Composition{};
}

void RecomputeMeal(MealState& meal, const FoodFile& foods) {
  ClearMealTotals(meal);
  ShowMealTotals(meal);
  MealMenu& menu = meal.menu;
  for (int i = 1; i <= menu.count; ++i) {
    MealItem& item = menu.items[size_t(i)];
    FoodRecord food = foods.Read(item.record).value_or(NoFood());
    item.description = DescriptionText(food);
    ComputeItemComposition(food, item.amount, meal.shown);
    item.calories = meal.shown.Calories();  // ScaleToAmount(calories per 100 g, amount)
    AddToMealTotals(meal);
  }
}

bool AppendItem(MealMenu& menu, const MealItem& item) {
  if (menu.count >= kMaxMealItems) return false;
  menu.items[size_t(++menu.count)] = item;
  return true;
}

void DeleteItem(MealMenu& menu, int k) {
  if (!IsItem(menu, k)) return;
  auto first = menu.items.begin();
  std::move(first + k + 1, first + menu.count + 1, first + k);
  menu.items[size_t(menu.count--)] = MealItem{};
}

void SetItemAmount(MealMenu& menu, int k, float ounces) {
  if (IsItem(menu, k)) menu.items[size_t(k)].amount = ounces;
}

void EmptyMeal(MealMenu& menu) {
  std::fill(menu.items.begin(), menu.items.end(), MealItem{});
  menu.count = 0;
}

void ReplaceItems(MealMenu& menu, std::span<const MealItem> items) {
  EmptyMeal(menu);
  for (const MealItem& item : items)
    if (!AppendItem(menu, item)) break;
}

}  // namespace fl
