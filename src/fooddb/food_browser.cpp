#include "fooddb/food_browser.h"

#include "console/list_select.h"
#include "console/menus.h"
#include "fooddb/food_browser_list.h"
#include "fooddb/food_category.h"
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

std::optional<int> CategoryMenu(BrowseContext& ctx) {
  Console& con = ctx.con;
  int& position = ctx.state.categoryPosition;
  if (position < kFirstCategoryRow || position > kLastCategoryRow) position = kFirstCategoryRow;
  con.Normal();
  con.ClearScreen();
  ShowMenuLegend(con);
  for (;;) {
    WriteCategoryNames(con, position);
    switch (MenuSelect(con, position)) {
      case kMenuMoved:
        position = WrapCategoryPosition(position);
        break;
      case kMenuLeft:
        return std::nullopt;
      case kMenuChosen: {
        int category = position - 1;
        if (ctx.bounds.Count(category) > 0) return category;
        // Only the user's category is empty in a sound database; any empty one has no page.
        con.WriteAt(3, 50, "NO DATA IN FILE");
        break;
      }
    }
  }
}

std::optional<FoodChoice> BrowseFoods(BrowseContext& ctx) {
  if (ctx.state.shownNutrient < 1 || ctx.state.shownNutrient > kNutrientRows)
    ctx.state.shownNutrient = 1;
  for (;;) {
    std::optional<int> category = CategoryMenu(ctx);
    if (!category) return std::nullopt;
    if (std::optional<FoodChoice> choice = FoodList(ctx, *category).Run()) return choice;
  }
}

}  // namespace fl
