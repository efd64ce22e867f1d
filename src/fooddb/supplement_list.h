#pragma once
// The user's foods listed by description, 20 to a page, in the left frame of the supplement
// screen (columns 12..44, rows 2..23; rows written at row i + 2, column 13). Paged with PgDn and
// PgUp like the food list; Up and Down move the highlight within the page, wrapping at its ends.
#include <optional>

#include "console/console.h"
#include "fooddb/food_file.h"
#include "fooddb/food_paging.h"

namespace fl {

// Lets the user pick a food: its record, or nullopt after Esc.
std::optional<long> PickSupplementaryFood(Console& con, const FoodFile& foods,
                                          CategoryRange category);

// Shows the first page without highlight and returns at once (APPEND, and the list after a
// rewrite).
void ShowSupplementaryFoods(Console& con, const FoodFile& foods, CategoryRange category);

// Blanks the list's 20 rows (31 columns from column 13).
void ClearSupplementaryList(Console& con);

}  // namespace fl
