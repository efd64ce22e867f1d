/*
 * Turns food records and compositions into the text lines and JSON objects that find, show and
 * meal print. The JSON reads its numbers back from the same masked text the screens print, through
 * ShownNumber, so a JSON amount is the rounded figure a user sees, not the stored value. A
 * nutrient label carries its name before the first double blank and its unit after the last blank;
 * NameOf and UnitOf split it. JsonDecimal and OuncesToGrams shape single-precision figures for
 * output.
 */
#include "cli/food_output.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "fooddb/food_category.h"
#include "fooddb/nutrient_table.h"
#include "meals/composition_display.h"

namespace fl {
namespace {

// The number a masked text shows ("  19.4" is 19.4), so JSON carries the figure on screen.
nlohmann::ordered_json ShownNumber(const std::string& masked) {
  // Leading blanks and percent signs are skipped. Text with nothing else becomes JSON null;
  // otherwise stod reads the number and ignores what follows it.
  const size_t start = masked.find_first_not_of(" %");
  if (start == std::string::npos) return nullptr;
  return std::stod(masked.substr(start));
}

// "g" of "PROTEIN                       g": the unit at the label's end.
std::string UnitOf(std::string_view label) {
  // With no blank in the label, npos + 1 wraps to 0 and the whole label becomes the unit.
  const size_t blank = label.find_last_of(' ');
  return std::string(label.substr(blank + 1));
}

std::string NameOf(std::string_view label) {
  std::string name(label.substr(0, label.find("  ")));
  // A name ending in " (B-1)" or " (B-2)" loses those 6 characters.
  if (name.ends_with(" (B-1)") || name.ends_with(" (B-2)")) name.resize(name.size() - 6);
  return name;
}

}  // namespace

int ReportMissingFile(const CommandContext& c, const std::string& name) {
  c.err << "foodledger: " << name << " in " << c.folder.string() << " is missing or damaged\n";
  return kExitFailed;
}

std::string Joined(const std::vector<std::string>& words, size_t from, size_t to) {
  std::string text;
  for (size_t i = from; i < std::min(to, words.size()); ++i)
    text += (text.empty() ? "" : " ") + words[i];
  return text;
}

std::string FoodName(const FoodRecord& food) {
  std::string text = DescriptionText(food);
  // For an all-blank description, find_last_not_of gives npos, npos + 1 is 0, and the whole text
  // is erased, leaving "".
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

nlohmann::ordered_json FoodJson(const FoodDatabase& db, long record) {
  const FoodRecord food = *db.Record(record);
  const int category = db.CategoryOf(record);
  return {{"record", record},
          {"category", CategoryName(category)},
          {"description", FoodName(food)},
          {"kcal_per_100g", food.calories}};
}

void WriteCompositionText(std::ostream& out, const Composition& shown) {
  // Rows 1 to kNutrientRows of NutrientTable; row 0 is never printed.
  for (int k = 1; k <= kNutrientRows; ++k) {
    std::string line = std::string(NutrientTable()[size_t(k)].label) + " " +
                       CompositionAmountText(shown, k);
    const std::string rda = CompositionRdaText(shown, k);
    if (!rda.empty()) line += "  " + rda + " %RDA";
    out << line << '\n';
  }
}

nlohmann::ordered_json CompositionJson(const Composition& shown) {
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  for (int k = 1; k <= kNutrientRows; ++k) {
    const std::string_view label = NutrientTable()[size_t(k)].label;
    const std::string rda = CompositionRdaText(shown, k);
    // Row 1 takes the unit kcal instead of what its label ends with. An empty %RDA text becomes
    // null, not 0.
    rows.push_back({{"nutrient", NameOf(label)},
                    {"unit", k == 1 ? "kcal" : UnitOf(label)},
                    {"amount", ShownNumber(CompositionAmountText(shown, k))},
                    {"rda_percent", rda.empty() ? nullptr : ShownNumber(rda)}});
  }
  return rows;
}

double JsonDecimal(float value) {
  char text[32];
  // to_chars with no format gives the shortest text that reads back as the same float. Parsing
  // that text as a double keeps the decimal: 3.3f gives "3.3", which gives 3.3.
  const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
  return std::strtod(std::string(text, end.ptr).c_str(), nullptr);
}

double OuncesToGrams(float ounces) {
  // 100/3.5 grams per ounce, rounded to a tenth: 1 oz is 28.571 g, times 10 is 285.71, rounded to
  // 286, divided by 10 is 28.6.
  return std::round(double(ounces) * 100.0 / 3.5 * 10.0) / 10.0;
}

}  // namespace fl
