/*
 * Maps category numbers 1..22 to their menu names and names or numbers back to categories. Entry 0
 * of the table is empty, so the table's index equals the category number.
 */
#include "fooddb/food_category.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace fl {
namespace {

constexpr std::array<std::string_view, kCategoryCount + 1> kCategoryNames = {
    "",
    "DAIRY",
    "FRUITS",
    "VEGETABLES",
    "BEANS, PEAS & TOFU",
    "SEEDS & NUTS",
    "BEEF",
    "LUNCH MEATS & SPREADS",
    "POULTRY",
    "PORK",
    "LAMB, VEAL & GAME",
    "SEAFOOD",
    "BREAD",
    "CEREAL",
    "GRAIN, PASTA & RICE",
    "SOUP, SAUCES & GRAVIES",
    "CASSEROLES & FASTFOOD",
    "DESSERTS, JAMS & SYRUP",
    "BEVERAGES",
    "FATS, OILS & DRESSINGS",
    "CONDIMENTS & SEASONING",
    "BABY FOOD",
    "SUPPLEMENTARY FOOD",
};

}  // namespace

std::string_view CategoryName(int category) {
  // Any number outside 1..22 gives an empty view, not an out-of-range read.
  if (category < 1 || category > kCategoryCount) return {};
  return kCategoryNames[size_t(category)];
}

std::optional<int> CategoryNamed(std::string_view name) {
  // Only the input is upper-cased, and only a..z. The stored names are upper case, so "Beef"
  // matches "BEEF".
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
  for (int c = 1; c <= kCategoryCount; ++c) {
    const std::string_view known = kCategoryNames[size_t(c)];
    if (known.size() == name.size() &&
        std::equal(known.begin(), known.end(), name.begin(),
                   [&](char a, char b) { return a == upper(b); }))
      return c;
  }
  // A name is tried first; only text that matches no name is read as a number.
  int number = 0;
  // from_chars takes no leading blank or '+', and the end check rejects trailing text such as
  // "6a"; "06" still gives 6.
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
  if (ec == std::errc() && end == name.data() + name.size() && number >= 1 &&
      number <= kCategoryCount)
    return number;
  return std::nullopt;
}

}  // namespace fl
