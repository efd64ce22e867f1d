#pragma once
// The road to a food during food analysis: the CategoryMenu of the 22 categories and the FoodList
// that pages through one category, 20 foods to a page, with one nutrient per 100 grams beside
// each food. Browsing ends when the user presses Enter on a food or Esc in the category menu;
// what follows (the acceptance screen, the planning screen, the main menu) is the caller's.
#include <filesystem>
#include <optional>
#include <string>

#include "console/console.h"
#include "fooddb/food_file.h"
#include "fooddb/food_index.h"
#include "fooddb/food_record.h"

namespace fl {

// Kept for the whole run.
struct BrowseState {
  int categoryPosition = 2;  // screen row 2..23 of the highlighted category (category = row - 1)
  int shownNutrient = 1;     // 1..16: the nutrient of the value column, kept across categories
  // The find line (food_find_line.h): the words searched last, which of their matches is shown
  // (0 the best), and whether row 24 holds something to blank at the next key.
  std::string findWords;
  size_t findShown = 0;
  bool findRowInUse = false;
};

struct BrowseContext {
  Console& con;                  // its legendShown says which key legend is on screen
  std::filesystem::path folder;  // FL.HDR is read here at each letter jump
  const CategoryBounds& bounds;
  BrowseState& state;
  const FoodFile& foods;  // FLFOOD.DAT, open for the whole of food analysis
};

struct FoodChoice {
  long record = 0;  // FLFOOD.DAT record number
  FoodRecord food;
};

// Draws the category menu (screen cleared) and serves it and the food lists until the user
// chooses a food (its record) or leaves the category menu with Esc (nullopt). Esc in a food list
// rebuilds the category menu. A category without foods is never opened: choosing it writes
// "NO DATA IN FILE" beside the menu, which waits on. Throws MissingFile when FLFOOD.DAT or
// FL.HDR cannot be read.
std::optional<FoodChoice> BrowseFoods(BrowseContext& ctx);

// What the category menu hands to the food list: a category (1..22, with at least one food), and
// the food to show highlighted on its page when the find line found one (0: the first page).
struct CategoryChoice {
  int category = 0;
  long record = 0;
};

// The category menu alone: the chosen category, or nullopt on Esc. "/" opens the find line; a
// food found opens its category at the page that holds it.
std::optional<CategoryChoice> CategoryMenu(BrowseContext& ctx);

}  // namespace fl
