#pragma once
// The order of a category's foods in the food list: by first letter, as the letter index needs,
// then by name (the text's first part), the plain food before its lighter versions (BUTTER,SALTED
// before BUTTER,LT,STICK; MILK,WHL before MILK,NONFAT), then by the whole text.
#include <string>
#include <string_view>

namespace fl::import {

// A key whose byte order is the list order.
std::string ListOrderKey(std::string_view text);

}  // namespace fl::import
