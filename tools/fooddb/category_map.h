#pragma once
// Which of the categories 1..21 a USDA food goes to.
//
// Most USDA food groups map whole, by the NDB number's series (01xxx dairy and egg -> DAIRY,
// 13xxx and 23xxx -> BEEF ...). The mixed series (snacks 25, branded soups and juices 27 and 31,
// the Native American foods 35, and the later additions 42..48 and 80..93) are sorted by a
// keyword table on the description: the first row with a keyword that stands as a whole word in
// the description decides; rows are ordered so that what a food is beats what it contains
// ("Salad dressing, blue cheese" is a dressing, "Babyfood, cereal" is baby food). A food goes to
// FATS, OILS & DRESSINGS only when its first part says it is one, never for a butter or an oil
// named later. Two rules go before the groups: snacks ("Snacks, ...", in whichever group) are
// salty snacks in CASSEROLES & FASTFOOD unless sweet (granola bars, fruit leather: DESSERTS,
// JAMS & SYRUP), and the sweet baked goods (cookies, cakes, pies, pastries, doughnuts) go from
// the baked products to DESSERTS, JAMS & SYRUP. Peanuts and peanut butter go to SEEDS & NUTS,
// fruit juices to BEVERAGES and butter to FATS, OILS & DRESSINGS, where users look for them.
#include <string_view>

namespace fl::import {

// The category of a food; foods of a mixed or unknown series that no keyword places go to
// CASSEROLES & FASTFOOD (16), where USDA's prepared and snack foods live.
int CategoryOf(int series, std::string_view description);

// The category of a description by the keyword table alone, 0 when no keyword matches.
int CategoryByKeyword(std::string_view description);

}  // namespace fl::import
