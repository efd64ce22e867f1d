#pragma once
// The 22 food categories, numbered 1 to 22, with their names as the category menu shows them.
// Category 22 holds the user's own foods; its records are the last run of FLFOOD.DAT.
#include <optional>
#include <string_view>

#include "fooddb/food_index.h"

namespace fl {

// The name of category 1..22 ("DAIRY" .. "SUPPLEMENTARY FOOD"); empty for any other number.
std::string_view CategoryName(int category);

// The category of a name as the menu spells it, in any letter case ("beef"), or of its number
// ("6"); nullopt for anything else.
std::optional<int> CategoryNamed(std::string_view name);

}  // namespace fl
