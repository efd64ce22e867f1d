/*
 * Reads one page of a category's foods, searches for a letter by paging, and formats a nutrient
 * value for the five-column field. FillFoodPage is the only reader of the food file here.
 * SearchLetterPage calls it again and again, each time replacing the whole page, until the letter
 * falls inside the page or the category runs out. ValueFieldText uses the nutrient's mask when the
 * text fits, and falls back to a shortened exponent form otherwise.
 */
#include "fooddb/food_browser_page.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "fooddb/food_index.h"
#include "fooddb/nutrient_table.h"
#include "textformat/number_text.h"

namespace fl {
namespace {

// "1.0E+05" -> "1.0E5": the exponent without its plus sign and leading zeros.
std::string ShortExponentForm(float value, int decimals) {
  char text[32];
  // "%.*E" gives `decimals` digits after the point and an exponent with a sign and at least two
  // digits, so 100000 with one decimal gives "1.0E+05".
  std::snprintf(text, sizeof text, "%.*E", decimals, double(value));
  std::string s = text;
  size_t e = s.find('E');
  std::string mantissa = s.substr(0, e);
  // The character after 'E' is always the exponent's sign, so the exponent's digits start two
  // places after it.
  bool negative = s[e + 1] == '-';
  std::string digits = s.substr(e + 2);
  while (digits.size() > 1 && digits.front() == '0') digits.erase(0, 1);
  return mantissa + "E" + (negative ? "-" : "") + digits;
}

// The most significant digits that fit in the field, right-aligned.
std::string FitToField(float value) {
  // Starts at two decimals and drops one per pass. For 123456, two decimals give "1.23E5", six
  // characters, which is too wide; one decimal gives "1.2E5", which fits.
  for (int decimals = kValueFieldWidth - 3; decimals >= 0; --decimals) {
    std::string s = ShortExponentForm(value, decimals);
    if (int(s.size()) <= kValueFieldWidth)
      return std::string(size_t(kValueFieldWidth) - s.size(), ' ') + s;
  }
  return std::string(kValueFieldWidth, '*');  // no stored value comes this far
}

}  // namespace

FoodPage FillFoodPage(const FoodFile& foods, CategoryRange category, long r0) {
  // r0 is the record before row 1. With first = 10 and end = 30, any r0 from 9 to 28 is kept; r0 =
  // 29 would show no food, so it restarts at FirstPage.
  if (r0 < category.first - 1 || r0 >= category.end - 1) r0 = FirstPage(category);
  FoodPage page;
  page.count = PageRowCount(category, r0);
  for (int i = 1; i <= page.count; ++i) {
    std::optional<FoodRecord> food = foods.Read(r0 + i);
    if (!food) throw MissingFile{kFoodFileName, FileTrouble::Unreadable};
    page.rows[size_t(i - 1)] = *food;
  }
  // Setting lastShown to r0 + count makes RecordOfRow(1) equal r0 + 1.
  page.lastShown = r0 + page.count;
  return page;
}

FoodPage SearchLetterPage(const FoodFile& foods, CategoryRange category, FoodPage page,
                          int letter) {
  if (page.count == 0) return page;
  // Letter 1 is 'A', letter 2 is 'B', and so on.
  const int wanted = 'A' + letter - 1;
  // The cast to uint8_t keeps bytes above 127 from comparing as negative numbers.
  auto firstCharOf = [&page](int row) { return int(uint8_t(page.Row(row).description[0])); };
  // The direction is chosen once, so the search cannot move back and forth between two pages.
  if (wanted < firstCharOf(1)) {
    while (wanted < firstCharOf(1) && page.FirstShown() > category.first) {
      // PgUp; pages here are aligned on the first food, so it never has to wrap to the end.
      long r0 = std::max(page.FirstShown() - 1 - kPageRows, FirstPage(category));
      page = FillFoodPage(foods, category, r0);
    }
  } else {
    while (wanted > firstCharOf(page.count) && page.lastShown < category.end - 1)
      page = FillFoodPage(foods, category, PageDown(category, page.lastShown));
  }
  return page;
}

std::string ValueFieldText(const FoodRecord& food, int k) {
  float value = NutrientValue(food, k);
  // The masked text is kept whenever it fits the field; only a wider text goes to FitToField.
  std::string masked = MaskedText(NutrientTable()[size_t(k)].mask, value);
  if (int(masked.size()) <= kValueFieldWidth) return masked;
  return FitToField(value);
}

}  // namespace fl
