/*
 * Checks a CSV of the user's foods one row at a time through FoodsCsvCheck, which ReadCsvText or
 * ReadCsvDescriptor calls for each row. The first row fixes where each column stands, and later
 * rows become FoodRecords only when that header had no problem. Finish adds problems about the
 * file as a whole and empties the food list if there is any problem, so a result either holds
 * every food or none. ImportFoodsCsv reads with the room left in the supplementary category and
 * appends only when the run is not a dry run and no row was bad.
 */
#include "fooddb/food_csv_import.h"

#include <fcntl.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "fooddb/food_entry_form.h"
#include "fooddb/food_table.h"
#include "fooddb/nutrient_table.h"
#include "storage/open_file.h"
#include "textformat/number_text.h"

namespace fl {
namespace {

// Grams times 0.035 gives ounces, so a 100 g serving becomes 3.5 ounces.
constexpr float kOuncesPerGram = 0.035f;  // the gram measure's factor

// Where each needed column stands in the file's rows.
struct ColumnPlaces {
  // The header's field count; every food row must have exactly this many fields.
  size_t count = 0;
  std::optional<size_t> description;
  std::optional<size_t> serving;
  bool servingInGrams = false;
  // Indexed by nutrient number 1..kNutrientRows; slot 0 stays unused.
  std::array<std::optional<size_t>, kNutrientRows + 1> nutrient{};
};

// A header field as a column name: blanks around it dropped, letters in lower case.
std::string ColumnName(std::string_view text) {
  std::string lower;
  for (char c : text) lower += c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
  // Only spaces are trimmed; a tab around a name makes the column unknown.
  const size_t first = lower.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return lower.substr(first, lower.find_last_not_of(' ') - first + 1);
}

std::string Text(float value) {
  std::string text = NumberText(value);
  // Drops the leading blank NumberText may give, so messages read "12" rather than " 12".
  return text[0] == ' ' ? text.substr(1) : text;
}

// A decimal number as the form takes one: digits with at most one point, blanks around it
// allowed; empty is 0.
std::optional<float> ParseValue(std::string_view field) {
  const size_t first = field.find_first_not_of(' ');
  // A field of only blanks is 0, like an empty one.
  if (first == std::string_view::npos) return 0.0f;
  field = field.substr(first, field.find_last_not_of(' ') - first + 1);
  float value = 0;
  const auto [end, ec] =
      std::from_chars(field.data(), field.data() + field.size(), value, std::chars_format::fixed);
  if (ec != std::errc() || end != field.data() + field.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// v × scale for the decimal text of v, rounded once to single precision: the digits as a whole
// number times the scale, over the power of ten of the decimals (both exact in double precision
// for the texts a value can have, so the quotient is the correctly rounded one). Falls back to
// the float's product for a text of more digits.
float ScaledDecimal(std::string_view field, float value, int scale) {
  // Covers up to ten decimals; a text with more goes to the fallback.
  constexpr double kPowersOfTen[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
  uint64_t digits = 0;
  int decimals = -1;
  int count = 0;
  for (char c : field) {
    if (c == '.') {
      decimals = 0;
    } else if (c >= '0' && c <= '9') {
      // Past 15 digits the whole number may not be exact in a double, so the float product is used
      // instead.
      if (++count > 15) return float(double(value) * scale);
      digits = digits * 10 + uint64_t(c - '0');
      if (decimals >= 0) ++decimals;
    }
  }
  if (decimals > 10) return float(double(value) * scale);
  // The sign comes from value, since '-' is skipped above. For "12.34" with scale 10: digits are
  // 1234 and decimals are 2, so 12340 / 100 gives 123.4.
  const double magnitude = double(digits * uint64_t(scale)) / kPowersOfTen[std::max(decimals, 0)];
  return float(value < 0 ? -magnitude : magnitude);
}

class FoodsCsvCheck {
 public:
  explicit FoodsCsvCheck(long room) : room_(room) {}

  // Always returns true, so reading goes on to the end and every bad row is reported.
  bool Row(const CsvRow& row) {
    if (!headerSeen_) {
      headerSeen_ = true;
      ReadHeader(row);
      return true;
    }
    ++foods_;
    // After a bad header, food rows are only counted, so "no foods" is not reported on top.
    if (!headerOk_) return true;
    FoodRecord food;
    // Foods beyond the room are never stored, and the fault is reported once. With room 3, only
    // the fourth food's line gets the problem.
    if (ReadFood(row, food) && long(result_.foods.size()) < room_) result_.foods.push_back(food);
    if (foods_ == room_ + 1)
      Problem(row.line, "more foods than the user's category can take (room for " +
                            std::to_string(room_) + ")");
    return true;
  }

  ImportedFoods Finish(const CsvOutcome& read) {
    // A CSV syntax failure is reported at the line where the reader stopped.
    if (read.status == CsvOutcome::Failed) Problem(read.line, read.message);
    // Reported only when the read itself succeeded, so a failed read does not also count as an
    // empty file.
    if (!headerSeen_ && read) Problem(1, "the file is empty: a header row naming the columns is needed");
    if (headerSeen_ && headerOk_ && foods_ == 0 && read) Problem(2, "no foods after the header row");
    // Any problem empties the list, which keeps the import all or nothing.
    if (!result_.ok()) result_.foods.clear();
    return std::move(result_);
  }

 private:
  void Problem(long line, std::string reason) {
    // After kMostImportProblems problems, further faults are only counted.
    if (result_.problems.size() == kMostImportProblems) {
      ++result_.moreProblems;
      return;
    }
    result_.problems.push_back({line, std::move(reason)});
  }

  void Place(long line, std::optional<size_t>& place, size_t at, const std::string& name) {
    // The duplicate is reported, and the later column's place is the one kept.
    if (place) Problem(line, "the column " + name + " is named twice");
    place = at;
  }

  void ReadHeader(const CsvRow& row) {
    const size_t before = result_.problems.size();
    places_.count = row.fields.size();
    for (size_t at = 0; at < row.fields.size(); ++at) {
      const std::string name = ColumnName(row.fields[at]);
      if (name == "description") {
        Place(row.line, places_.description, at, name);
      } else if (name == kServingOuncesColumn || name == kServingGramsColumn) {
        // Naming both serving columns is a problem; the later column wins the place and the unit.
        if (places_.serving) Problem(row.line, "two serving columns: give serving_oz or serving_g");
        places_.serving = at;
        places_.servingInGrams = name == kServingGramsColumn;
      } else if (name == "record" || name == "category") {
        // Written by `export foods`; where the food goes is the import's to say.
      } else if (int k = NutrientNamed(name); k != 0) {
        Place(row.line, places_.nutrient[size_t(k)], at, name);
      } else {
        Problem(row.line, "unknown column \"" + row.fields[at] + "\"");
      }
    }
    if (!places_.description) Problem(row.line, "no column description");
    if (!places_.serving) Problem(row.line, "no column serving_oz or serving_g");
    for (int k = 1; k <= kNutrientRows; ++k)
      if (!places_.nutrient[size_t(k)])
        Problem(row.line, "no column " + std::string(NutrientColumn(k)));
    // The header counts as good only if it added no problem of its own.
    headerOk_ = result_.problems.size() == before;
  }

  static int NutrientNamed(const std::string& name) {
    for (int k = 1; k <= kNutrientRows; ++k)
      if (name == NutrientColumn(k)) return k;
    return 0;
  }

  bool ReadDescription(const CsvRow& row, FoodRecord& food) {
    const std::string& text = row.fields[*places_.description];
    if (text.empty()) {
      Problem(row.line, "the description is empty");
      return false;
    }
    // The length is counted in bytes, matching kDescriptionLength.
    if (text.size() > kDescriptionLength) {
      Problem(row.line, "the description is longer than 31 characters");
      return false;
    }
    for (unsigned char c : text) {
      // Bytes below 20 or above 126 are refused; the unsigned loop variable keeps bytes above 127
      // out of the negative range.
      if (c < 20 || c > 126) {
        Problem(row.line, "the description holds a character the entry form does not take");
        return false;
      }
    }
    SetDescription(food, text);
    return true;
  }

  // The serving in ounces, within the form's range.
  std::optional<float> ReadServing(const CsvRow& row) {
    const std::string& field = row.fields[*places_.serving];
    std::optional<float> given = ParseValue(field);
    const char* name = places_.servingInGrams ? "serving_g" : "serving_oz";
    if (!given) {
      Problem(row.line, std::string(name) + " \"" + field + "\" is not a number");
      return std::nullopt;
    }
    // Grams are converted in double before rounding once to float.
    const float ounces = places_.servingInGrams ? float(double(*given) * kOuncesPerGram) : *given;
    if (ounces < kLeastFormAmount || ounces > kMostFormAmount) {
      Problem(row.line, std::string(name) + " " + Text(*given) +
                            " is outside 0.1 to 32 ounces (2.9 to 914.2 g)");
      return std::nullopt;
    }
    return ounces;
  }

  bool ReadNutrient(const CsvRow& row, int k, float ounces, FoodRecord& food) {
    const std::string& field = row.fields[*places_.nutrient[size_t(k)]];
    const std::string name(NutrientColumn(k));
    std::optional<float> value = ParseValue(field);
    // Calories (k == 1) must also be whole; "12.0" passes, but "12.5" does not.
    if (!value || (k == 1 && *value != std::floor(*value))) {
      Problem(row.line, name + " \"" + field + "\" is not " + (k == 1 ? "a whole number" : "a number"));
      return false;
    }
    // The upper limit depends on the serving, which is why a bad serving stops the row before the
    // nutrients are read.
    const float limit = FormLimit(k, ounces);
    if (*value < 0 || *value > limit) {
      Problem(row.line, name + " " + Text(*value) + " is outside 0 to " + Text(limit) +
                            " for this serving");
      return false;
    }
    const NutrientRow& nutrient = NutrientTable()[size_t(k)];
    // The scaled value comes from the text as written, not from the parsed float, and is then
    // converted per serving into the stored integer.
    nutrient.store(food, StoredFromScaled(ScaledDecimal(field, *value, nutrient.scale), ounces));
    return true;
  }

  bool ReadFood(const CsvRow& row, FoodRecord& food) {
    // A row with the wrong field count gets no further checks, because the column places would not
    // apply to it.
    if (row.fields.size() != places_.count) {
      Problem(row.line, std::to_string(row.fields.size()) + " fields where the header names " +
                            std::to_string(places_.count));
      return false;
    }
    // A bad description does not stop the row, so the serving and every nutrient are still checked
    // and reported.
    bool ok = ReadDescription(row, food);
    const std::optional<float> ounces = ReadServing(row);
    if (!ounces) return false;
    // The call is placed before `&& ok` so that every nutrient is checked even after one has
    // failed.
    for (int k = 1; k <= kNutrientRows; ++k) ok = ReadNutrient(row, k, *ounces, food) && ok;
    return ok;
  }

  long room_;
  bool headerSeen_ = false;
  bool headerOk_ = false;
  long foods_ = 0;
  ColumnPlaces places_;
  ImportedFoods result_;
};

}  // namespace

ImportedFoods ParseFoodsCsv(std::string_view text, long room) {
  FoodsCsvCheck check(room);
  const CsvOutcome read = ReadCsvText(text, [&](const CsvRow& row) { return check.Row(row); });
  return check.Finish(read);
}

ImportedFoods ReadFoodsCsv(const std::filesystem::path& file, long room) {
  IoStatus opened;
  FileDescriptor fd(OpenRegularFile(file, O_RDONLY, 0, opened));
  if (fd.get() < 0) {
    ImportedFoods none;
    none.problems.push_back({0, opened.message});
    return none;
  }
  FoodsCsvCheck check(room);
  const CsvOutcome read =
      ReadCsvDescriptor(fd.get(), [&](const CsvRow& row) { return check.Row(row); });
  return check.Finish(read);
}

RewriteOutcome AddOwnFoods(const std::filesystem::path& folder, CategoryBounds& bounds,
                           std::span<const FoodRecord> foods, const RewriteStepHook& beforeStep) {
  return RewriteSupplementary(folder, bounds, SupplementOperation::Append, 0, foods, beforeStep);
}

FoodImport ImportFoodsCsv(const std::filesystem::path& folder, const std::filesystem::path& file,
                          bool dryRun, const RewriteStepHook& beforeStep) {
  FoodImport import;
  try {
    CategoryBounds bounds = LoadCategoryBounds(folder);
    import.firstRecord = bounds.End(kSupplementaryCategory);
    import.read = ReadFoodsCsv(file, SupplementaryRoom(bounds));
    // A dry run or a bad file returns here with attempted still false and nothing written.
    if (dryRun || !import.read.ok()) return import;
    import.attempted = true;
    import.write = AddOwnFoods(folder, bounds, import.read.foods, beforeStep);
  } catch (const MissingFile& missing) {
    import.read.foods.clear();
    import.read.problems.assign(1, {0, MissingFileMessage(missing)});
    import.attempted = false;
  }
  return import;
}

}  // namespace fl
