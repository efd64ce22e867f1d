#include "fooddb/category_map.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace fl::import {
namespace {

// NDB series -> category, for the food groups that map whole.
constexpr std::array<std::pair<int, int>, 24> kSeriesTable = {{
    {1, 1},   {9, 2},   {11, 3},  {16, 4},  {12, 5},  {13, 6}, {23, 6},  {7, 7},
    {5, 8},   {10, 9},  {17, 10}, {15, 11}, {18, 12}, {8, 13}, {20, 14}, {6, 15},
    {21, 16}, {22, 16}, {36, 16}, {19, 17}, {14, 18}, {4, 19}, {2, 20},  {3, 21},
}};

struct KeywordRow {
  int category;
  std::string_view words;  // blank-separated, lower case; a trailing '*' matches any ending
};

// First match wins: the kind of dish before its ingredients.
constexpr KeywordRow kKeywordTable[] = {
    {21, "babyfood infant"},
    {20, "yeast"},
    {7, "frankfurter sausage bologna luncheon sandwich jerky"},
    {15, "soup* stew* sauce salsa dip gravy chowder bowls"},
    {13, "cereal cereals"},
    {18, "juice beverage* drink* coffee tea ensure fluid alcoholic milkshake cocktail"},
    {17,
     "novelties novelites ice dessert* candies candy pudding* pie jam* jellies syrup* "
     "sweetener* gum granola bar bars pectin whipped agutuk"},
    {5, "peanut"},
    {19, "dressing mayonnaise margarine margarine-like oil spread butter shortening"},
    {1, "cheese milk yogurt* egg eggs cream"},
    {9, "pork"},
    {6, "beef"},
    {8, "chicken turkey duck dove pheasant quail owl"},
    {10, "caribou moose elk buffalo deer bear mutton squirrel lion seal walrus whale"},
    {11,
     "fish salmon trout smelt mollusks jellyfish octopus cockles chiton oopah ascidians "
     "herring turtle frog cucumber"},
    {5, "nut* hazelnut* pinon seed* trail"},
    {4, "beans bean tofu soybean"},
    {16, "chips popcorn"},
    {12, "bread rolls tortilla frybread pretzel* crackers piki papad"},
    {14, "corn cornmeal millet amaranth vermicelli mush wheat rice"},
    {2, "*berries *berry plums chokecherries melon hips"},
    {3,
     "vegetable* potato* palm celery sauerkraut cabbage radishes eggplant turnip* agave "
     "cattail lambsquarters nettles willow sourdock fireweed rhubarb wocas mashu squash "
     "pricklypear chilies peppers"},
    {16, "tamales vegetarian meatless"},
};

// The row of FATS, OILS & DRESSINGS: it places a food only by what the food is (its first part,
// "Oil, corn"), never by a butter or an oil named further on ("Snacks, popcorn, microwave,
// butter flavor"; "tortilla chips, made with oil").
constexpr int kFatsCategory = 19;

// Sweet baked goods of the baked products group (18), which belong with the desserts: "Cookies,
// ...", "Cake, ...", "Danish pastry", "Pie crust", "Toaster pastries".
constexpr std::string_view kSweetBaked =
    "cookie* cake cakes cheesecake* coffeecake* cupcake* pie pies pastry pastries doughnut* danish "
    "eclair* strudel brownie* puff puffs tart tarts pop-tarts sweet dulce macaroon*";

// Snacks ("Snacks, ..." in any group) are salty snacks, with the fast foods where a user looks
// for chips and popcorn, unless one of these words makes them sweet (granola bars, fruit
// leather, caramel corn), which go with the desserts.
constexpr std::string_view kSweetSnack =
    "granola bar bars bites fruit candy caramel caramel-coated leather roll rolls chocolate-flavor "
    "coating marshmallow";

constexpr std::string_view kSaltySnackNames = "chips popcorn";

// Foods of a group that users look for in another category, by a word of their first part: peanuts
// and peanut butter with the nuts (USDA counts them legumes), fruit juices with the beverages,
// butter with the fats, oils and spreads.
struct Move {
  int series;
  std::string_view words;  // as kKeywordTable's
  int category;
};
constexpr Move kMoves[] = {
    {16, "peanut peanuts", 5},
    {9, "juice", 18},
    {1, "butter", 19},
};

constexpr int kBakedSeries = 18;
constexpr int kDessertsCategory = 17;
constexpr int kSnacksCategory = 16;

// Leading parts that name a maker, not the food: left out before matching.
constexpr std::string_view kMakers[] = {"campbell soup company", "usda commodity"};

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& ch : out) ch = char(std::tolower(uint8_t(ch)));
  return out;
}

// Does `word` (lower case, maybe with a leading or trailing '*') match the description word?
bool Matches(std::string_view pattern, std::string_view word) {
  if (pattern.starts_with('*')) return word.ends_with(pattern.substr(1));
  if (pattern.ends_with('*')) return word.starts_with(pattern.substr(0, pattern.size() - 1));
  return pattern == word;
}

bool ContainsWord(std::string_view description, std::string_view pattern) {
  size_t i = 0;
  while (i < description.size()) {
    while (i < description.size() && !std::isalnum(uint8_t(description[i]))) ++i;
    size_t start = i;
    while (i < description.size() &&
           (std::isalnum(uint8_t(description[i])) || description[i] == '-'))
      ++i;
    if (i > start && Matches(pattern, description.substr(start, i - start))) return true;
  }
  return false;
}

// True when one of the blank-separated `words` stands in `text`.
bool ContainsAny(std::string_view text, std::string_view words) {
  while (!words.empty()) {
    size_t blank = words.find(' ');
    std::string_view word = words.substr(0, blank);
    if (!word.empty() && ContainsWord(text, word)) return true;
    words = blank == std::string_view::npos ? std::string_view() : words.substr(blank + 1);
  }
  return false;
}

// The first row with a keyword in `text`; 0 when none. `subject` is false for the whole
// description, where the fats row does not count.
int FirstMatchingRow(std::string_view text, bool subject) {
  for (const KeywordRow& row : kKeywordTable)
    if ((subject || row.category != kFatsCategory) && ContainsAny(text, row.words))
      return row.category;
  return 0;
}

}  // namespace

// The subject (the description's first part) decides first, so that "Fish, herring, packed in
// oil" stays seafood; the whole description only when the subject names nothing known.
int CategoryByKeyword(std::string_view description) {
  std::string text = Lower(description);
  for (std::string_view maker : kMakers)
    if (text.starts_with(maker)) text.erase(0, std::min(text.size(), maker.size() + 1));
  const std::string subject = text.substr(0, text.find(','));
  if (subject == "snacks" || subject == "snack")
    return ContainsAny(text, kSweetSnack) ? kDessertsCategory : kSnacksCategory;
  int category = FirstMatchingRow(subject, true);
  return category != 0 ? category : FirstMatchingRow(text, false);
}

int CategoryOf(int series, std::string_view description) {
  std::string text = Lower(description);
  for (std::string_view maker : kMakers)
    if (text.starts_with(maker)) text.erase(0, std::min(text.size(), maker.size() + 1));
  const std::string subject = text.substr(0, text.find(','));
  // Chips and popcorn are snacks too, in whichever group.
  if (subject == "snacks" || subject == "snack" || ContainsAny(subject, kSaltySnackNames))
    return ContainsAny(text, kSweetSnack) ? kDessertsCategory : kSnacksCategory;
  if (series == kBakedSeries && ContainsAny(text, kSweetBaked)) return kDessertsCategory;
  for (const Move& m : kMoves)
    if (m.series == series && ContainsAny(subject, m.words)) return m.category;
  for (auto [s, category] : kSeriesTable)
    if (s == series) return category;
  int byKeyword = CategoryByKeyword(description);
  return byKeyword != 0 ? byKeyword : 16;
}

}  // namespace fl::import
