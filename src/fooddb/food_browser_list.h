#pragma once
// The FoodList of one category: the right half of the browsing screen, with the category menu
// left on the left half. Shows a page of foods with one nutrient per 100 grams beside each and
// serves the list keys until the user chooses a food (Enter) or goes back to the categories (Esc).
//
// Screen: the list legend and frame (columns 42..80, rows 2..23), row 1 column 46 the nutrient's
// title, row i of the page on screen row i + 2 (description at column 43, value at column 75),
// the value column fenced off by a double line in column 74.
#include <optional>

#include "fooddb/food_browser.h"
#include "fooddb/food_browser_page.h"
#include "fooddb/food_find_line.h"

namespace fl {

class FoodList {
 public:
  enum class Outcome { kStay, kChosen, kLeave, kFoundElsewhere };

  // `category` (1..22) must hold at least one food.
  FoodList(BrowseContext& ctx, int category);

  // Shows the first page, or the page that holds `record` with it highlighted, and serves keys
  // until Enter (the chosen food), Esc, or a food found in another category (nullopt).
  std::optional<FoodChoice> Run(long record = 0);

  // The food the find line found in another category, when Run ended for it.
  std::optional<FoundFood> FoundElsewhere() const { return foundElsewhere_; }

  // The steps of Run, for its tests and benchmark: the first page, the page of a food of the
  // category, and one ListKeyCode (for Up and Down, ListSelect has already moved the highlight).
  void ShowFirstPage();
  void ShowFood(long record);
  Outcome Serve(int listKey);

  const FoodPage& page() const { return page_; }
  int highlight() const { return highlight_; }
  FoodChoice Chosen() const;

 private:
  void ShowPage(const FoodPage& page, int highlight = 1);
  Outcome Find();
  void ShowRows();
  void BlankListArea();
  void DrawValueFence();
  void JumpToLetter(int letter);
  void WrapHighlight();

  BrowseContext& ctx_;
  int category_;
  CategoryRange range_;
  FoodPage page_;
  int highlight_ = 1;
  int nutrientDrawn_ = 0;  // the nutrient whose values are in the value column (0: none yet)
  std::optional<FoundFood> foundElsewhere_;
};

}  // namespace fl
