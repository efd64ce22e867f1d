/*
 * Turns the command line's words into meal items: a food by record number or by a word search, and
 * an amount in ounces through the screens' measures or one of the food's portions. ReadMealLine
 * splits the line at commas and, for each item, takes the first word as the number. If the next
 * word is a measure word, it reads that amount and then the remaining food words. Otherwise
 * PickPortionItem tries portion readings of one to three words. Faults come back as text in each
 * item rather than stopping the line, and long input is cut to 40 characters in every message.
 */
#include "meals/meal_line.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "fooddb/food_search.h"
#include "textformat/number_text.h"

namespace fl {
namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Blanks and tabs only; a text of nothing but blanks gives an empty view, so find_last_not_of is
// never reached with npos.
std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The short forms and the words the measure table spells its names with.
struct ShortForm {
  std::string_view word;
  std::string_view typed;  // what the acceptance screen recognises
};
// Checked in order, and a match replaces the word; once "tbsp" has become "tablespoon", no later
// entry matches it again.
constexpr std::array<ShortForm, 8> kShortForms = {{
    {"oz", "ounce"},
    {"tbsp", "tablespoon"},
    {"tbs", "tablespoon"},
    {"tsp", "teaspoon"},
    {"ml", "milliliter"},
    {"g", "gram"},
    {"l", "liter"},
    {"floz", "ounce"},
}};

// An empty text is not all digits, so an empty food goes to the word search.
bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "-5", "+2.5": a number with a sign, which the command line's parser passes on as a word.
bool IsSigned(std::string_view text) {
  return text.size() > 1 && (text.front() == '-' || text.front() == '+');
}

}  // namespace

namespace {

constexpr size_t kShownInput = 40;

// Example: a 45-character text gives " (45 characters)"; 40 or fewer gives nothing.
std::string LengthNote(std::string_view text) {
  return text.size() <= kShownInput ? "" : " (" + std::to_string(text.size()) + " characters)";
}

std::string_view ShownPart(std::string_view text) {
  return text.substr(0, kShownInput);
}

}  // namespace

std::string ShortInput(std::string_view text) {
  return std::string(ShownPart(text)) + (text.size() > kShownInput ? "..." : "") + LengthNote(text);
}

std::string QuotedInput(std::string_view text) {
  return "\"" + std::string(ShownPart(text)) + (text.size() > kShownInput ? "...\"" : "\"") +
         LengthNote(text);
}

FoodPick PickFood(std::string_view food, const FoodDatabase& db) {
  food = Trim(food);
  // A signed number is a record number out of range, never the words of a food ("-5" is not
  // "5TH AVENUE CANDY BAR").
  if (AllDigits(food) || (IsSigned(food) && AllDigits(food.substr(1)))) {
    // More than nine digits become 0 before std::stol could overflow a long, and a signed number
    // becomes 0 too; both then fail the range check below.
    const long record = food.size() > 9 || IsSigned(food) ? 0 : std::stol(std::string(food));
    if (record < 1 || record > db.LastRecord())
      return {0, "no food has the record number " + std::string(food) + " (the foods are 1 to " +
                     std::to_string(db.LastRecord()) + ")"};
    return {record, ""};
  }
  const FoodQuery query = FoodQuery::Parse(food);
  // The query's fault is lowercased to match the other messages here.
  if (!query.ok()) return {0, Lower(query.error()) + ": " + QuotedInput(food)};
  const std::vector<FoodMatch> found = FindFoods(query, db.foodFile, db.bounds);
  if (found.empty()) return {0, "no food matches: " + ShortInput(query.words())};
  // Only the first match is taken; any further matches are ignored.
  return {found.front().record, ""};
}

bool IsAmountWord(std::string_view word) {
  return ParseAmountNumber(word) || (IsSigned(word) && ParseAmountNumber(word.substr(1)));
}

std::optional<MeasureUnit> MeasureWord(std::string_view word) {
  std::string typed = Lower(word);
  for (const ShortForm& s : kShortForms)
    if (typed == s.word) typed = s.typed;
  std::optional<MeasureUnit> unit = RecognizeMeasure(typed);
  // A recognised unit is still refused unless its name begins with the typed word or its singular.
  // For example, "cups" is taken because "cup" is the start of the unit's name.
  if (!unit || typed.empty()) return std::nullopt;
  std::string singular = typed;
  // Only a trailing 's' is dropped, and only from a word longer than one letter, so "s" stays "s".
  if (singular.size() > 1 && singular.back() == 's') singular.pop_back();
  if (!unit->name.starts_with(typed) && !unit->name.starts_with(singular)) return std::nullopt;
  return unit;
}

AmountPick PickAmount(std::string_view number, std::string_view measure,
                      const std::vector<FoodPortion>& portions) {
  std::optional<float> value = ParseAmountNumber(number);
  if (!value) return {0, "not an amount: " + QuotedInput(number)};
  std::optional<MeasureUnit> unit = MeasureWord(measure);
  if (!unit) {
    const std::optional<FoodPortion> portion = FindPortion(portions, measure);
    if (!portion) return {0, "not a measure or a portion of the food: " + QuotedInput(measure)};
    // A portion is counted in grams. Example: 2 of a portion with amount 1 and 50 grams gives 2 *
    // 50 / 1 = 100 grams. The sum is done in double and rounded once to float.
    unit = MeasureWord("gram");
    value = float(double(*value) * double(portion->grams) / double(portion->amount));
  }
  const std::optional<float> ounces = OuncesOf(*unit, *value);
  if (!ounces)
    // NumberText leads a positive number with a blank, as the screens write it.
    return {0, "the amount of " + std::string(unit->name) + " must lie between" +
                   NumberText(MeasureMinimum(*unit)) + " and" + NumberText(unit->limit)};
  return {*ounces, ""};
}

namespace {

// "medium banana" as portion "medium" and food "banana", trying one to three portion words; the
// first reading whose food has the portion, else the fault of the one-word reading.
void PickPortionItem(MealLineItem& item, std::string_view number, std::string_view rest,
                     const FoodDatabase& db) {
  std::string error;
  size_t split = 0;
  for (int words = 1; words <= 3; ++words) {
    // The first pass searches from 0. Each later pass searches past the previous space, so the
    // portion grows by a word each time: "large brown egg" is read as "large" then "large brown".
    split = rest.find(' ', split + (words > 1 ? 1 : 0));
    if (split == std::string_view::npos) break;
    const FoodPick food = PickFood(rest.substr(split + 1), db);
    AmountPick amount = food.error.empty()
                            ? PickAmount(number, rest.substr(0, split), db.PortionsOf(food.record))
                            : AmountPick{0, food.error};
    if (amount.error.empty()) {
      item.record = food.record;
      item.ounces = amount.ounces;
      return;
    }
    // Only the first fault is kept, so the one-word reading's fault is the one reported.
    if (error.empty()) error = amount.error;
  }
  item.error = error;
}

}  // namespace

std::vector<MealLineItem> ReadMealLine(std::string_view line, const FoodDatabase& db) {
  std::vector<MealLineItem> items;
  size_t start = 0;
  // The "<=" lets an empty line, or the text after a trailing comma, make one more item, which
  // becomes "an empty item".
  while (start <= line.size()) {
    size_t comma = std::min(line.find(',', start), line.size());
    MealLineItem item;
    item.text = std::string(Trim(line.substr(start, comma - start)));
    // On the last item comma equals the line's size, so start passes it and the loop ends.
    start = comma + 1;
    const size_t numberEnd = std::min(item.text.find(' '), item.text.size());
    const std::string_view rest = Trim(std::string_view(item.text).substr(numberEnd));
    const size_t measureEnd = std::min(rest.find(' '), rest.size());
    const std::string_view words = Trim(rest.substr(measureEnd));
    if (item.text.empty()) {
      item.error = "an empty item";
    } else if (words.empty()) {
      item.error = "an item is an amount, a measure and the food's words";
    } else if (!MeasureWord(rest.substr(0, measureEnd))) {
      // PickAmount is not called with the food's portions until PickPortionItem has found the
      // food. A measure word's amount, by contrast, is checked before the food, so its fault is
      // named first.
      PickPortionItem(item, std::string_view(item.text).substr(0, numberEnd), rest, db);
    } else if (AmountPick amount = PickAmount(item.text.substr(0, numberEnd), rest.substr(0, measureEnd));
               !amount.error.empty()) {
      item.error = amount.error;
    } else if (FoodPick food = PickFood(words, db); !food.error.empty()) {
      item.error = food.error;
    } else {
      item.record = food.record;
      item.ounces = amount.ounces;
    }
    // Items with faults are kept as well, so the caller can name every fault on the line together.
    items.push_back(item);
  }
  return items;
}

}  // namespace fl
