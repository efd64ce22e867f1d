#pragma once
// Runs the supplement screen on a key script over a small food database in a fresh folder, with
// the category bounds the shell would hand it, so a test can look at the screen and the files.
#include <string>
#include <string_view>
#include <vector>

#include "fooddb/food_database_files.h"
#include "fooddb/supplement_screen.h"
#include "support/food_fixture.h"
#include "support/scripted_keys.h"
#include "support/temp_folder.h"

namespace fl::test {

// Enter on every one of `n` fields.
inline std::string Enters(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += "{Enter}";
  return keys;
}

// The operation menu's items from APPEND.
inline constexpr char kAppend[] = "{Enter}";
inline constexpr char kInsert[] = "{Down}{Enter}";
inline constexpr char kChange[] = "{Down}{Down}{Enter}";
inline constexpr char kDelete[] = "{Up}{Enter}";

// The label of the worked example, typed on a first pass: 1 ounce, 110 kcal, 2.5 g protein,
// 0.3 mg thiamine (nutrient 11), everything else left at 0, then accepted.
inline std::string LabelFood(std::string_view description) {
  return std::string(description) + "{Enter}1{Enter}110{Enter}2.5{Enter}" + Enters(8) +
         "0.3{Enter}" + Enters(5) + "Y{Enter}";
}

struct SupplementRun {
  TempFolder folder;
  ScriptedConsole console;
  CategoryBounds bounds;

  // The standard fixture (63 foods in categories 1..21, records 1..63) plus `userFoods` foods
  // "USER FOOD i" from record 64.
  explicit SupplementRun(int userFoods = 0)
      : bounds(WriteStandardFoodFixture(folder.path(), userFoods)) {}
  explicit SupplementRun(const FoodsByCategory& foods)
      : bounds(WriteFoodFixture(folder.path(), foods)) {}

  // Runs the supplement screen from its start; true when the user left it before the script ran
  // out.
  bool Run(std::string_view script) {
    console.keys.Add(script);
    SupplementContext ctx(console.con, folder.path(), bounds);
    return !RunUntilScriptEnds([&] { RunSupplementScreen(ctx); });
  }
  const Screen& screen() const { return console.con.screen(); }
  std::string File(const std::string& name) const { return folder.Read(name); }

  // Record n of FLFOOD.DAT as it is on disk.
  FoodRecord Food(long n) const {
    FoodRecord food;
    EXPECT_TRUE(ReadFoodRecord(folder / "FLFOOD.DAT", n, food)) << "record " << n;
    return food;
  }
  // The user's foods as the files now describe them (bounds from FL.HDR).
  std::vector<std::string> UserFoods() const {
    CategoryBounds onDisk = LoadCategoryBounds(folder.path());
    std::vector<std::string> names;
    for (long r = onDisk.Begin(22); r < onDisk.End(22); ++r) names.push_back(Trimmed(Food(r)));
    return names;
  }
  static std::string Trimmed(const FoodRecord& food) {
    std::string text = DescriptionText(food);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
};

// A record's 65 bytes as text, to build expected files.
inline std::string RecordBytes(const FoodRecord& food) {
  auto bytes = EncodeFoodRecord(food);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace fl::test
