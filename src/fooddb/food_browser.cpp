#include "fooddb/food_browser.h"

#include "console/list_select.h"
#include "console/menus.h"
#include "fooddb/food_browser_list.h"
#include "fooddb/food_category.h"
#include "fooddb/food_find_line.h"
#include "fooddb/nutrient_table.h"

namespace fl {
namespace {

constexpr int kFirstCategoryRow = 2;  // category c stands on row c + 1
constexpr int kLastCategoryRow = kFirstCategoryRow + kCategoryCount - 1;
constexpr int kNameColumn = 2;

// The names on rows 2..23, the one at the position highlighted. The last one stands on the
// frame's bottom line and covers its left part.
void WriteCategoryNames(Console& con, int position) {
  con.Normal();
  for (int c = 1; c <= kCategoryCount; ++c) {
    con.PlaceCursor(c + 1, kNameColumn);
    if (c + 1 == position)
      con.WriteHighlighted(CategoryName(c));
    else
      con.WriteText(CategoryName(c));
  }
}

// Up and Down move the highlight round the 22 categories.
int WrapCategoryPosition(int position) {
  if (position < kFirstCategoryRow) return kLastCategoryRow;
  if (position > kLastCategoryRow) return kFirstCategoryRow;
  return position;
}

}  // namespace

std::optional<CategoryChoice> CategoryMenu(BrowseContext& ctx) {
  Console& con = ctx.con;
  int& position = ctx.state.categoryPosition;
  if (position < kFirstCategoryRow || position > kLastCategoryRow) position = kFirstCategoryRow;
  con.Normal();
  con.ClearScreen();
  ctx.state.findRowInUse = false;
  ShowMenuLegend(con);
  for (;;) {
    WriteCategoryNames(con, position);
    const MenuResult key = MenuSelect(con, position, KeyCode::Char('/'));
    ClearFindRow(ctx);
    switch (key) {
      case kMenuMoved:
        position = WrapCategoryPosition(position);
        break;
      case kMenuLeft:
        return std::nullopt;
      case kMenuChosen: {
        int category = position - 1;
        if (ctx.bounds.Count(category) > 0) return CategoryChoice{category};
        // Only the user's category is empty in a sound database; any empty one has no page.
        con.WriteAt(3, 50, "NO DATA IN FILE");
        break;
      }
      case kMenuExtraKey:
        if (std::optional<FoundFood> found = FindLine(ctx)) {
          position = found->category + 1;
          WriteCategoryNames(con, position);
          return CategoryChoice{found->category, found->record};
        }
        break;
    }
  }
}

std::optional<FoodChoice> BrowseFoods(BrowseContext& ctx) {
  if (ctx.state.shownNutrient < 1 || ctx.state.shownNutrient > kNutrientRows)
    ctx.state.shownNutrient = 1;
  std::optional<CategoryChoice> choice = CategoryMenu(ctx);
  while (choice) {
    FoodList list(ctx, choice->category);
    if (std::optional<FoodChoice> food = list.Run(choice->record)) return food;
    if (std::optional<FoundFood> found = list.FoundElsewhere()) {
      // The category menu on the left follows the food found in another category.
      ctx.state.categoryPosition = found->category + 1;
      WriteCategoryNames(ctx.con, ctx.state.categoryPosition);
      choice = CategoryChoice{found->category, found->record};
    } else {
      choice = CategoryMenu(ctx);
    }
  }
  return std::nullopt;
}

}  // namespace fl
