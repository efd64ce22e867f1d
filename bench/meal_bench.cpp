// The meal arithmetic and its display on the shipped food database: one food accepted (its
// composition, the totals, the composition panel drawn on the in-memory console) and a meal of
// 16 items rebuilt from FLFOOD.DAT, as after a menu file is read or an item changed.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "fooddb/food_file.h"
#include "meals/composition_display.h"
#include "meals/meal_menu.h"
#include "support/scripted_keys.h"

namespace fl {
namespace {

const std::filesystem::path kShippedData = std::filesystem::path(FL_SOURCE_DIR) / "data";

FoodFile OpenShippedFoods() {
  return FoodFile::Open(kShippedData, LoadCategoryBounds(kShippedData));
}

// A food from the middle of the database.
FoodRecord ShippedFood(const FoodFile& foods) {
  return *foods.Read(foods.RecordCount() / 2);
}

void BM_ItemCompositionAndTotals(benchmark::State& state) {
  FoodRecord food = ShippedFood(OpenShippedFoods());
  MealState meal;
  for (auto _ : state) {
    ComputeItemComposition(food, 8, meal.shown);
    AddToMealTotals(meal);
    benchmark::DoNotOptimize(meal.totals);
  }
}
BENCHMARK(BM_ItemCompositionAndTotals);

// The acceptance computation as the user sees it: arithmetic, totals and the panel drawn.
void BM_AcceptanceComputation(benchmark::State& state) {
  FoodRecord food = ShippedFood(OpenShippedFoods());
  test::ScriptedConsole console;
  MealState meal;
  for (auto _ : state) {
    ComputeItemComposition(food, 8, meal.shown);
    AddToMealTotals(meal);
    ShowComposition(console.con, meal.shown);
    benchmark::DoNotOptimize(console.con.screen());
  }
}
BENCHMARK(BM_AcceptanceComputation);

// The whole acceptance screen on keys: panel, "1 cup", composition, Y.
void BM_AcceptFoodScreenOnKeys(benchmark::State& state) {
  FoodRecord food = ShippedFood(OpenShippedFoods());
  test::ScriptedConsole console;
  MealState meal;
  for (auto _ : state) {
    console.keys.Add("cup{Enter}1{Enter}Y{Enter}");
    benchmark::DoNotOptimize(AcceptFoodScreen(console.con, food, meal));
  }
}
BENCHMARK(BM_AcceptFoodScreenOnKeys);

// 16 items spread over the whole file: 16 record reads and the totals.
void BM_RecomputeMealOf16(benchmark::State& state) {
  FoodFile foods = OpenShippedFoods();
  MealState meal;
  for (int i = 1; i <= kMaxMealItems; ++i)
    AppendItem(meal.menu, MealItem{foods.RecordCount() * i / kMaxMealItems, float(i), "", 0});
  for (auto _ : state) {
    RecomputeMeal(meal, foods);
    benchmark::DoNotOptimize(meal.totals);
  }
  state.counters["records"] = double(foods.RecordCount());
}
BENCHMARK(BM_RecomputeMealOf16);

}  // namespace
}  // namespace fl
