#pragma once
// The 22 food categories, numbered 1 to 22, with their names as the category menu shows them.
// Category 22 holds the user's own foods; its records are the last run of FLFOOD.DAT.
#include <string_view>

#include "fooddb/food_index.h"

namespace fl {

// The name of category 1..22 ("DAIRY" .. "SUPPLEMENTARY FOOD"); empty for any other number.
std::string_view CategoryName(int category);

}  // namespace fl
