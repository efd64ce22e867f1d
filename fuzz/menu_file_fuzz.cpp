// The menu file reader (NAME.MNU): the input is the only menu file of the folder. Food analysis
// reads it at the start, rebuilds the meal from a food file of extreme values, draws the planning
// screen, and saves the meal unchanged to BACKUP.MNU (a record beyond the foods is an empty item).
// What the parser accepts must lie within its limits, reach the meal exactly, and be written back
// so that it reads the same again (amounts to the 7 significant digits the file keeps).
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "fooddb/food_record.h"
#include "fuzz_support.h"
#include "meals/food_analysis.h"
#include "meals/menu_file.h"
#include "storage/atomic_file.h"

namespace fl {
namespace {

constexpr long kFoods = 8;

// Foods whose values are 0, the largest and the smallest a record can hold, and a few between.
std::string FoodFileBytes() {
  std::string bytes;
  const int32_t values[kFoods] = {
      0,    1,    -1, 100, std::numeric_limits<int16_t>::max(), std::numeric_limits<int16_t>::min(),
      9999, -9999};
  for (int32_t v : values) {
    FoodRecord food;
    SetDescription(food, "FOOD " + std::to_string(v));
    for (int16_t* field :
         {&food.calories, &food.cholesterol, &food.fat, &food.carbohydrates, &food.fiber,
          &food.protein, &food.calcium, &food.phosphorus, &food.iron, &food.sodium, &food.potassium,
          &food.thiamine, &food.riboflavin, &food.niacin, &food.vitaminC})
      *field = int16_t(v);
    food.vitaminA = v == std::numeric_limits<int16_t>::max()   ? std::numeric_limits<int32_t>::max()
                    : v == std::numeric_limits<int16_t>::min() ? std::numeric_limits<int32_t>::min()
                                                               : v;
    auto record = EncodeFoodRecord(food);
    bytes.append(record.begin(), record.end());
  }
  return bytes;
}

// All foods in the user's category: the last record is kFoods.
CategoryBounds Bounds() {
  CategoryBounds bounds;
  bounds.first.fill(1);
  bounds.first[kSupplementaryCategory + 1] = kFoods + 1;
  return bounds;
}

void CheckWithinLimits(const MenuFileContent& menu) {
  if (menu.count < 1 || menu.count > kMaxMealItems || menu.dateText.size() > 10) std::abort();
  for (int i = 1; i <= menu.count; ++i) {
    const MealItem& item = menu.items[i];
    if (item.record < 1 || item.record > kLastPossibleFoodRecord) std::abort();
    if (!(item.amount >= kLeastMenuAmount && item.amount <= kMostMenuAmount)) std::abort();
  }
}

// The same count, date text and records, and amounts equal within `digits` significant digits
// (0: exactly). Amounts are written with 7 digits, so one read from a file with more comes back
// rounded to 7.
bool SameMenu(const MenuFileContent& a, const MealMenu& b, int digits = 0) {
  if (a.count != b.count || a.dateText != b.dateText) return false;
  const float tolerance = digits == 0 ? 0.0f : std::pow(10.0f, float(1 - digits));
  for (int i = 1; i <= a.count; ++i) {
    const float x = a.items[i].amount, y = b.items[i].amount;
    if (a.items[i].record != b.items[i].record || std::fabs(x - y) > tolerance * x) return false;
  }
  return true;
}

MealMenu AsMeal(const MenuFileContent& content) {
  MealMenu menu;
  menu.count = content.count;
  menu.dateText = content.dateText;
  menu.items = content.items;
  return menu;
}

// Food analysis on the folder: Y reads the one menu file; MORE FOOD N, EDIT MENU N, SAVE MENU N
// save it to BACKUP.MNU. A refused file gets its message, and Enter leads to the main menu.
MealMenu RunFoodAnalysisOnTheFile() {
  fuzz::ListedKeys keys(fuzz::KeysOf("Y\rN\rN\rN\r\r"));
  Console con(keys);
  const CategoryBounds bounds = Bounds();
  BrowseState browse;
  MealState meal;
  FoodAnalysisContext ctx{con,  fuzz::FuzzFolder(), bounds,      browse,
                          meal, HeadingDate{},      "04-01-1989"};
  try {
    RunFoodAnalysis(ctx);
  } catch (const fuzz::KeysUsedUp&) {
  }
  return meal.menu;
}

}  // namespace
}  // namespace fl

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fl::fuzz::AsText(data, size);
  const std::optional<fl::MenuFileContent> parsed =
      fl::ParseMenuFile(text, fl::kLastPossibleFoodRecord);
  if (parsed) {
    fl::CheckWithinLimits(*parsed);
    const std::optional<fl::MenuFileContent> again =
        fl::ParseMenuFile(fl::MenuFileText(fl::AsMeal(*parsed)), fl::kLastPossibleFoodRecord);
    if (!again || !fl::SameMenu(*parsed, fl::AsMeal(*again), 7)) std::abort();
  }

  const std::filesystem::path& folder = fl::fuzz::FuzzFolder();
  std::filesystem::remove(folder / fl::kBackupMenuName);
  fl::fuzz::PutFile(fl::kFoodFileName, fl::FoodFileBytes());
  fl::fuzz::PutFile("FUZZ.MNU", text);
  const fl::MealMenu meal = fl::RunFoodAnalysisOnTheFile();
  std::string backup;
  const bool saved = bool(fl::ReadWholeFile(folder / fl::kBackupMenuName, backup));
  // The reader and the parser agree; an accepted menu reaches the meal and BACKUP.MNU as read.
  if (saved != parsed.has_value()) std::abort();
  if (parsed) {
    if (!fl::SameMenu(*parsed, meal)) std::abort();
    const std::optional<fl::MenuFileContent> back =
        fl::ParseMenuFile(backup, fl::kLastPossibleFoodRecord);
    if (!back || !fl::SameMenu(*parsed, fl::AsMeal(*back), 7)) std::abort();
  }
  return 0;
}
