/*
 * Lists the user's foods a page at a time and lets the user pick one. FillPage reads a page's
 * descriptions into a SupplementPage, and ShowRows draws them with an optional highlighted row.
 * PickSupplementaryFood loops on ListSelect, moving the highlight or refilling the page, until
 * Enter or Esc.
 */
#include "fooddb/supplement_list.h"

#include <array>
#include <string>

#include "console/list_select.h"

namespace fl {
namespace {

constexpr int kListColumn = 13;

struct SupplementPage {
  long r0 = 0;  // the record before the page's first row
  int rows = 0;
  std::array<std::string, kPageRows> descriptions;
  // The record number of the page's last row, which is passed to PageDown and PageUp.
  long LastShown() const { return r0 + rows; }
};

SupplementPage FillPage(Console& con, const FoodFile& foods, CategoryRange category, long r0) {
  SupplementPage page;
  page.r0 = r0;
  page.rows = PageRowCount(category, r0);
  for (int i = 0; i < page.rows; ++i) {
    // Row i shows record r0 + 1 + i; a record that cannot be read shows as blanks.
    std::optional<FoodRecord> food = foods.Read(r0 + 1 + i);
    page.descriptions[size_t(i)] =
        food ? DescriptionText(*food) : std::string(kDescriptionLength, ' ');
  }
  // A short page blanks all 20 rows first, so rows of a longer earlier page do not stay on screen.
  if (page.rows < kPageRows) ClearSupplementaryList(con);
  return page;
}

// highlight 0: every row in the normal colours.
void ShowRows(Console& con, const SupplementPage& page, int highlight) {
  for (int i = 1; i <= page.rows; ++i) {
    con.PlaceCursor(i + 2, kListColumn);
    if (i == highlight)
      con.WriteHighlighted(page.descriptions[size_t(i - 1)]);
    else
      con.WriteText(page.descriptions[size_t(i - 1)]);
  }
}

}  // namespace

void ClearSupplementaryList(Console& con) {
  for (int row = 3; row <= 22; ++row)
    con.WriteAt(row, kListColumn, std::string(kDescriptionLength, ' '));
}

void ShowSupplementaryFoods(Console& con, const FoodFile& foods, CategoryRange category) {
  ShowRows(con, FillPage(con, foods, category, FirstPage(category)), 0);
}

std::optional<long> PickSupplementaryFood(Console& con, const FoodFile& foods,
                                          CategoryRange category) {
  SupplementPage page = FillPage(con, foods, category, FirstPage(category));
  int highlight = 1;
  for (;;) {
    ShowRows(con, page, highlight);
    int position = highlight;
    switch (ListSelect(con, position)) {
      case kListMoved:
        // Wraps at the page's ends: with 7 rows, a position of 0 becomes 7 and a position of 8
        // becomes 1.
        highlight = position < 1 ? page.rows : position > page.rows ? 1 : position;
        break;
      case kListEnter:
        // Row 1 is record r0 + 1, so the highlighted row maps straight to its record number.
        return page.r0 + highlight;
      case kListEsc:
        return std::nullopt;
      case kListPgDn:
        page = FillPage(con, foods, category, PageDown(category, page.LastShown()));
        highlight = 1;
        break;
      case kListPgUp:
        page = FillPage(con, foods, category, PageUp(category, page.LastShown(), page.rows));
        highlight = 1;
        break;
      default:  // every other key only redraws the rows
        break;
    }
  }
}

}  // namespace fl
