#pragma once
// A tiny food database for tests: writes FLFOOD.DAT and FL.HDR into a folder.
//
// The standard fixture has three foods in each of the categories 1 to 21, named after the
// category number nn (01..21) and sorted as the files keep them:
//
//     "ALPHA nn"   "BRAVO nn"   "MIKE nn"      (31 characters, blank-padded)
//
// so category c holds records 3c-2, 3c-1 and 3c; the user's category 22 is empty unless asked
// for (see below). Every stored value tells which food and nutrient it is: food j (ALPHA 1,
// BRAVO 2, MIKE 3) stores j*100 + k in the field of nutrient k (display order, 1 CALORIES ..
// 16 PHOSPHORUS). ALPHA's protein (k = 2) is stored 102, shown as 10.2 g; its thiamine (k = 11)
// is 111, i.e. 1.11 mg. Only MIKE's vitamin A is different: 40000 IU, beyond any 16-bit field.
//
// Letter index of category c: A -> ALPHA, B -> BRAVO, C..M -> MIKE, N..Z -> MIKE (the last food).
//
// Typical use:
//     TempFolder dir;
//     CategoryBounds b = WriteStandardFoodFixture(dir.path());      // 63 foods, category 22 empty
//     WriteStandardFoodFixture(dir.path(), 2);  // the same plus "USER FOOD 1", "USER FOOD 2" in 22
// or build your own with MakeFixtureFood and WriteFoodFixture.
#include <filesystem>
#include <string_view>

#include "fooddb/food_database_files.h"
#include "fooddb/food_record.h"

namespace fl::test {

// A food whose stored value of nutrient k (display order) is base + k, and whose vitamin A is
// 40000 when `bigVitaminA` is set.
FoodRecord MakeFixtureFood(std::string_view description, int base, bool bigVitaminA = false);

// The standard foods described above, plus `supplementary` foods "USER FOOD i" (i = 1, 2, ..)
// in category 22, whose nutrient k stores 900 + 10i + k.
FoodsByCategory StandardFixtureFoods(int supplementary = 0);

// Writes the files for any foods (each category sorted here); returns the category bounds.
CategoryBounds WriteFoodFixture(const std::filesystem::path& folder, FoodsByCategory foods);

// WriteFoodFixture(folder, StandardFixtureFoods(supplementary)).
CategoryBounds WriteStandardFoodFixture(const std::filesystem::path& folder, int supplementary = 0);

}  // namespace fl::test
