// The meal arithmetic on plain structs: scaling, one item's composition and %RDA, the totals,
// rebuilding a meal from the food file, and the item list.
#include "meals/meal_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fooddb/portion_scaling.h"
#include "support/food_fixture.h"
#include "support/temp_folder.h"

namespace fl {
namespace {

constexpr float kTeaspoon = float(1.0 / 6.0);  // .1666667 ounce, the float nearest to 1/6
const std::string kBlankDescription(31, ' ');

std::string Padded(const std::string& text) {
  return text + std::string(31 - text.size(), ' ');
}

FoodRecord ProteinFood(int16_t protein) {
  FoodRecord food;
  SetDescription(food, "PROTEIN FOOD");
  food.protein = protein;
  return food;
}

TEST(PortionScaling, FloorOfTheExactQuotient) {
  struct Case {
    float value, ounces, toAmount, to100g;
  };
  const Case cases[] = {
      // 21 × 0.1666667 / 3.5 = 1.0000000298..; 21 × 3.5 / 0.1666667 = 440.99..
      {21, kTeaspoon, 1, 440},
      {100, 1, 28, 350},  // 28.57.. rounds down, never to 29
      {1, 1, 0, 3},
      {85, 8, 194, 37},       // 194.29..; 37.19..
      {101, 3.5f, 101, 101},  // 3.5 ounces are 100 grams: the value itself
      {40000, 3.5f, 40000, 40000},
      {-5, 3.5f, -5, -5},
      {-5, 1, -2, -18},  // floor, not truncation
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " at " << c.ounces << " oz");
    EXPECT_EQ(ScaleToAmount(c.value, c.ounces), c.toAmount);
    EXPECT_EQ(ScaleTo100g(c.value, c.ounces), c.to100g);
  }
}

TEST(ItemComposition, ProteinOf85TenthsAt8Ounces) {
  Composition shown;
  ComputeItemComposition(ProteinFood(85), 8, shown);
  EXPECT_FLOAT_EQ(shown.amount[2], 19.4f);   // floor(85 × 8 / 3.5) = 194 tenths
  EXPECT_FLOAT_EQ(shown.rda[1], 43.11111f);  // 19.4 × 100 / 45
  EXPECT_EQ(shown.Calories(), 0);
}

TEST(ItemComposition, HundredGramsGiveTheStoredValues) {
  FoodRecord food = test::MakeFixtureFood("ALPHA 01", 100, true);  // nutrient k stores 100 + k
  Composition shown;
  const float hundredGrams = float(100 * double(0.035f));  // as the measure entry computes it
  ASSERT_EQ(hundredGrams, 3.5f);
  ComputeItemComposition(food, hundredGrams, shown);
  const float expected[] = {0,     101, 10.2f, 10.3f, 10.4f, 10.5f, 106,   107, 108,
                            40000, 110, 1.11f, 1.12f, 11.3f, 114,   11.5f, 116};
  for (int k = 1; k <= kNutrientRows; ++k) EXPECT_EQ(shown.amount[size_t(k)], expected[k]) << k;
  // protein, vitamin A, C, thiamine, riboflavin, niacin, calcium, iron, phosphorus
  const float rda[] = {0, 22.66667f, 800, 183.3333f, 74, 65.88235f, 56.5f, 11.4f, 63.88889f, 11.6f};
  for (int j = 1; j <= kRdaCount; ++j) EXPECT_FLOAT_EQ(shown.rda[size_t(j)], rda[j]) << j;
}

TEST(MealTotals, PercentagesAreTheSumOfTheItems) {
  MealState meal;
  ComputeItemComposition(ProteinFood(85), 8, meal.shown);  // 19.4 g, 43.11111 %
  AddToMealTotals(meal);
  const float first = meal.shown.rda[1];
  ComputeItemComposition(ProteinFood(102), 3.5f, meal.shown);  // 10.2 g, 22.66667 %
  AddToMealTotals(meal);
  EXPECT_FLOAT_EQ(meal.totals.amount[2], 29.6f);
  EXPECT_EQ(meal.totals.rda[1], first + meal.shown.rda[1]);  // single-precision sum
  EXPECT_FLOAT_EQ(meal.totals.rda[1], 65.77778f);
  EXPECT_FLOAT_EQ(meal.shown.amount[2], 10.2f);  // shown still holds the last item

  ShowMealTotals(meal);
  EXPECT_EQ(meal.shown, meal.totals);
  ClearMealTotals(meal);
  EXPECT_EQ(meal.totals, Composition{});
  EXPECT_FLOAT_EQ(meal.shown.amount[2], 29.6f);  // a copy, not cleared with the totals
}

// The standard fixture: record 1 is ALPHA 01 (nutrient k stores 100 + k), record 6 MIKE 02
// (300 + k, vitamin A 40000); 63 records in all.
struct FixtureMeal : testing::Test {
  test::TempFolder folder;
  CategoryBounds bounds = test::WriteStandardFoodFixture(folder.path());
  FoodFile foods = FoodFile::Open(folder.path(), bounds);
  MealState meal;

  void Add(long record, float ounces) {
    ASSERT_TRUE(AppendItem(meal.menu, MealItem{record, ounces, "STALE", 9999}));
  }
};

TEST_F(FixtureMeal, RecomputeRebuildsItemsAndTotals) {
  Add(1, 3.5f);
  Add(6, 1);
  meal.totals.amount[1] = 5000;  // whatever was there before goes
  RecomputeMeal(meal, foods);
  EXPECT_EQ(meal.menu.items[1], (MealItem{1, 3.5f, Padded("ALPHA 01"), 101}));
  EXPECT_EQ(meal.menu.items[2], (MealItem{6, 1, Padded("MIKE 02"), 86}));  // floor(301 / 3.5)
  EXPECT_EQ(meal.totals.Calories(), 187);
  EXPECT_FLOAT_EQ(meal.totals.amount[2], 18.8f);         // 10.2 + floor(302 / 3.5) / 10
  EXPECT_EQ(meal.totals.amount[9], 109 + 11428);         // 40000 IU at one ounce
  EXPECT_FLOAT_EQ(meal.totals.rda[2], 2.18f + 228.56f);  // vitamin A: 109 and 11428 of 5000
  EXPECT_EQ(meal.shown.Calories(), 86);                  // the last item's values
}

TEST_F(FixtureMeal, RecordBeyondTheFileShowsBlankAndZero) {
  Add(1, 3.5f);
  Add(64, 8);  // one past the last record
  RecomputeMeal(meal, foods);
  EXPECT_EQ(meal.menu.items[2], (MealItem{64, 8, kBlankDescription, 0}));
  EXPECT_EQ(meal.menu.count, 2);  // the item stays in the meal
  EXPECT_EQ(meal.shown, Composition{});
  EXPECT_EQ(meal.totals.Calories(), 101);
}

TEST_F(FixtureMeal, EmptyMealLeavesEverythingZero) {
  meal.shown.amount[1] = 300;
  meal.totals.rda[1] = 50;
  RecomputeMeal(meal, foods);
  EXPECT_EQ(meal.shown, Composition{});
  EXPECT_EQ(meal.totals, Composition{});
}

MealMenu MenuOf(int n) {
  MealMenu menu;
  for (int i = 1; i <= n; ++i)
    EXPECT_TRUE(AppendItem(menu, MealItem{i * 10, float(i), "FOOD " + std::to_string(i), 0}));
  return menu;
}

TEST(ItemList, DeleteItemKOfFive) {
  const MealMenu before = MenuOf(5);
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    MealMenu menu = before;
    DeleteItem(menu, k);
    EXPECT_EQ(menu.count, 4);
    for (int i = 1; i < k; ++i) EXPECT_EQ(menu.items[size_t(i)], before.items[size_t(i)]);
    for (int i = k; i <= 4; ++i) EXPECT_EQ(menu.items[size_t(i)], before.items[size_t(i + 1)]);
    EXPECT_EQ(menu.items[5], MealItem{});  // no item above count
  }
  MealMenu menu = before;
  DeleteItem(menu, 0);
  DeleteItem(menu, 6);
  EXPECT_EQ(menu.count, 5);
}

TEST(ItemList, AppendStopsAtSixteen) {
  MealMenu menu = MenuOf(16);
  EXPECT_FALSE(AppendItem(menu, MealItem{1, 1, "ONE MORE", 0}));
  EXPECT_EQ(menu.count, 16);
  EXPECT_EQ(menu.items[16].record, 160);
}

TEST(ItemList, SetAmountReplaceAndEmpty) {
  MealMenu menu = MenuOf(3);
  SetItemAmount(menu, 2, 0.5f);
  SetItemAmount(menu, 4, 9);  // no such item
  EXPECT_EQ(menu.items[2].amount, 0.5f);
  EXPECT_EQ(menu.items[4], MealItem{});

  std::vector<MealItem> fromFile(17, MealItem{57, 1, "", 0});
  ReplaceItems(menu, fromFile);
  EXPECT_EQ(menu.count, 16);
  EXPECT_EQ(menu.items[3], (MealItem{57, 1, "", 0}));

  menu.dateText = "03-01-1989";
  EmptyMeal(menu);
  EXPECT_EQ(menu.count, 0);
  EXPECT_EQ(menu.items[1], MealItem{});
  EXPECT_EQ(menu.dateText, "03-01-1989");
}

}  // namespace
}  // namespace fl
