#pragma once
// One page of the food list: up to 20 foods of one category read from FLFOOD.DAT, and the text
// each shows in the list's five-column value field.
#include <array>
#include <string>

#include "fooddb/food_file.h"
#include "fooddb/food_paging.h"
#include "fooddb/food_record.h"

namespace fl {

struct FoodPage {
  std::array<FoodRecord, kPageRows> rows{};  // rows 1..count at index 0..count - 1
  int count = 0;
  long lastShown = 0;  // LastShownRecord: the record of the last row (the page's r0 when empty)

  long RecordOfRow(int row) const { return lastShown - count + row; }
  long FirstShown() const { return RecordOfRow(1); }
  const FoodRecord& Row(int row) const { return rows[size_t(row - 1)]; }
};

// FillFoodPage: the records after r0, at most 20, stopping at the category's end. A start that
// would leave no food of the category on the page (r0 before the category, or at or past its last
// food) starts at the category's first food instead, so a page never reads outside its category.
// Throws MissingFile{"FLFOOD.DAT"} when a record cannot be read.
FoodPage FillFoodPage(const FoodFile& foods, CategoryRange category, long r0);

// A letter in the user's category, which has no letter index: pages through the category from
// `page` without showing anything. Pages back while the letter comes before the first character
// of row 1's description and the page is not the first; otherwise pages on while it comes after
// the last row's first character and foods follow. The direction is fixed by the first
// comparison, so the search always ends, on a page inside the category. The letter is compared
// by its upper-case character code; the foods are taken to be in alphabetical order.
FoodPage SearchLetterPage(const FoodFile& foods, CategoryRange category, FoodPage page, int letter);

// The value column: nutrient k of the food per 100 grams with the nutrient's mask, right-aligned
// in five columns. A value too wide for its mask ("%100000") would run over the frame into the
// next row, so it is shown in exponent form cut to five columns instead ("1.0E5").
std::string ValueFieldText(const FoodRecord& food, int k);

inline constexpr int kValueFieldWidth = 5;

}  // namespace fl
