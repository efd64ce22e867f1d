#pragma once
// Runs food analysis (or its planning screen) on a key script in a fresh folder holding the
// standard food fixture, with the whole-run state the shell would hand it, so a test can look at
// the screen, the meal and the menu files afterwards.
//
// Standard fixture: category c holds "ALPHA cc", "BRAVO cc", "MIKE cc" in records 3c-2, 3c-1, 3c;
// ALPHA stores 100 + k for nutrient k, BRAVO 200 + k, MIKE 300 + k (so 101, 201, 301 kcal per
// 100 g) and MIKE's vitamin A is 40000 IU.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "meals/food_analysis.h"
#include "support/food_fixture.h"
#include "support/screen_match.h"
#include "support/scripted_keys.h"
#include "support/temp_folder.h"

namespace fl::test {

inline constexpr char kToday[] = "04-01-1989";

struct FoodAnalysisRun {
  TempFolder folder;
  CategoryBounds bounds = WriteStandardFoodFixture(folder.path());
  ScriptedConsole console;
  BrowseState browse;
  MealState meal;
  FoodAnalysisContext ctx{console.con, folder.path(), bounds, browse, meal, HeadingDate{}, kToday};

  // Food analysis from the main menu; true when it went back to the main menu before the script
  // ran out.
  bool Run(std::string_view script) {
    console.keys.Add(script);
    return !RunUntilScriptEnds([&] { RunFoodAnalysis(ctx); });
  }

  // A meal of (record, ounces) items as reading a menu file dated `dateText` gives it, with
  // FLFOOD.DAT open and the meal recomputed.
  void SetMeal(std::initializer_list<std::pair<long, float>> items,
               std::string dateText = "01-01-1980") {
    meal.menu = MealMenu{};
    for (const auto& [record, ounces] : items)
      AppendItem(meal.menu, MealItem{record, ounces, "", 0});
    meal.menu.dateText = std::move(dateText);
    meal.menu.countRead = meal.menu.count;
    ctx.foods.emplace(FoodFile::Open(folder.path(), bounds));
    RecomputeMeal(meal, *ctx.foods);
  }

  // The planning screen entered on the meal; true when the chain of screens ended (the main
  // menu) before the script ran out.
  bool RunPlanning(std::string_view script) {
    console.keys.Add(script);
    return !RunUntilScriptEnds([&] { RunSteps(ctx, FoodAnalysisStep{EnterPlanningScreen}); });
  }

  bool Plan(std::initializer_list<std::pair<long, float>> items, std::string_view script) {
    SetMeal(items);
    return RunPlanning(script);
  }

  // A fresh run of the planning screen on a meal with a script, to look at afterwards.
  static std::unique_ptr<FoodAnalysisRun> Planned(
      std::initializer_list<std::pair<long, float>> items, std::string_view script) {
    auto run = std::make_unique<FoodAnalysisRun>();
    run->Plan(items, script);
    return run;
  }

  const Screen& screen() const { return console.con.screen(); }
  std::string File(const std::string& name) const { return folder.Read(name); }
};

// An item row of the planning screen as on screen (columns 1 to 41): description, "##.#" ounces
// at 33, "####" calories at 38.
inline std::string ItemRow(std::string_view description, std::string_view ounces,
                           std::string_view calories) {
  return Line({{1, description}, {33, ounces}, {38, calories}});
}

}  // namespace fl::test
