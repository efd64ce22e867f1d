/*
 * Builds test foods whose stored values encode both the food and the nutrient, and writes them as
 * a database through BuildFoodDatabase and WriteFoodDatabase.
 */
#include "support/food_fixture.h"

#include <stdexcept>
#include <string>

#include "fooddb/nutrient_table.h"

namespace fl::test {

FoodRecord MakeFixtureFood(std::string_view description, int base, bool bigVitaminA) {
  FoodRecord food;
  SetDescription(food, description);
  // Nutrient rows are indexed from 1, so with base 100 nutrient 2 stores 102.
  for (int k = 1; k <= kNutrientRows; ++k) NutrientTable()[size_t(k)].store(food, base + k);
  if (bigVitaminA) food.vitaminA = 40000;
  return food;
}

FoodsByCategory StandardFixtureFoods(int supplementary) {
  FoodsByCategory foods;
  for (int c = 1; c < kCategoryCount; ++c) {
    // Zero-pads the category number: 7 gives "07", 21 gives "21".
    std::string nn = (c < 10 ? "0" : "") + std::to_string(c);
    foods[size_t(c)] = {MakeFixtureFood("ALPHA " + nn, 100), MakeFixtureFood("BRAVO " + nn, 200),
                        MakeFixtureFood("MIKE " + nn, 300, true)};
  }
  for (int i = 1; i <= supplementary; ++i)
    foods[kSupplementaryCategory].push_back(
        MakeFixtureFood("USER FOOD " + std::to_string(i), 900 + 10 * i));
  return foods;
}

CategoryBounds WriteFoodFixture(const std::filesystem::path& folder, FoodsByCategory foods) {
  // `foods` is a copy, so sorting each category here leaves the caller's order as given.
  for (auto& category : foods) SortByDescription(category);
  FoodDatabaseFiles files = BuildFoodDatabase(foods);
  // A failed write throws, carrying the status message.
  if (IoStatus st = WriteFoodDatabase(folder, files); !st)
    throw std::runtime_error("food fixture: " + st.message);
  return files.bounds;
}

CategoryBounds WriteStandardFoodFixture(const std::filesystem::path& folder, int supplementary) {
  return WriteFoodFixture(folder, StandardFixtureFoods(supplementary));
}

}  // namespace fl::test
