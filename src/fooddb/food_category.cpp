#include "fooddb/food_category.h"

#include <array>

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
  if (category < 1 || category > kCategoryCount) return {};
  return kCategoryNames[size_t(category)];
}

}  // namespace fl
