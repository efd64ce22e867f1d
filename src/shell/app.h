#pragma once
// The whole-run state of the program, passed by reference to every screen of the shell, which
// hands the subsystems the parts they need.
#include <filesystem>

#include "console/console.h"
#include "console/trampoline.h"
#include "diet/diet_state.h"
#include "fooddb/food_browser.h"
#include "fooddb/food_index.h"
#include "meals/meal_menu.h"

namespace fl {

struct App {
  App(Console& console, std::filesystem::path workFolder)
      : con(console), folder(std::move(workFolder)) {}

  Console& con;                   // also holds BackgroundColor, the prompt position, LegendShown
  std::filesystem::path folder;   // the working folder: every file of the program lives here
  int menuPosition = 1;           // main menu item; also the diet manager menu's
  CategoryBounds bounds;          // from FL.HDR at start-up
  BrowseState browse;             // the category and nutrient shown last in the food list
  MealState meal;                 // the meal planned last in this run and its compositions
  DietState diet;                 // EntryDate and the date digit slots
};

using Next = Step<App>;

}  // namespace fl
