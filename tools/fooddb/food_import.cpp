#include "fooddb/food_import.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "fooddb/category_map.h"
#include "fooddb/decimal_rounding.h"
#include "fooddb/food_category.h"
#include "fooddb/readability.h"
#include "fooddb/short_description.h"
#include "storage/atomic_file.h"

namespace fl::import {
namespace {

constexpr int64_t kMax16 = 32767, kMin16 = -32768;
constexpr int64_t kMax32 = 2147483647, kMin32 = -2147483647 - 1;
constexpr int kVitaminARow = 9;

// The more general of two foods that read the same: fewer parts in the long description, then the
// shorter one, then the lower number.
bool MoreGeneral(const ImportedFood& a, const ImportedFood& b) {
  auto parts = [](const std::string& s) { return std::count(s.begin(), s.end(), ','); };
  const std::string& da = a.source->description;
  const std::string& db = b.source->description;
  if (parts(da) != parts(db)) return parts(da) < parts(db);
  if (da.size() != db.size()) return da.size() < db.size();
  return a.source->id < b.source->id;
}

// Sets the stored values, noting what is missing, unreadable or clamped.
void StoreValues(const SourceFood& food, FoodRecord& record, ImportResult& result) {
  for (int k = 1; k <= kNutrientRows; ++k) {
    const NutrientRow& row = NutrientTable()[size_t(k)];
    const auto& text = food.amount[size_t(k)];
    if (!text) {
      ++result.missing[size_t(k)];
      continue;
    }
    std::optional<int64_t> value = RoundScaled(*text, row.scale);
    if (!value) {
      ++result.unreadable[size_t(k)];
      continue;
    }
    const bool wide = k == kVitaminARow;
    int64_t clamped = std::clamp(*value, wide ? kMin32 : kMin16, wide ? kMax32 : kMax16);
    if (clamped != *value) {
      result.clamps.push_back({food.id, food.description, k, *text, clamped});
    }
    row.store(record, int32_t(clamped));
  }
}

// Gives each food the best of its short descriptions that no food before it reads already; a
// food left without one is dropped. Foods with fewer choices go first (one that fits whole has a
// single text and would otherwise lose it to a food that had others), then the more general.
void AssignDescriptions(std::vector<ImportedFood>& foods, ImportResult& result) {
  std::vector<size_t> order(foods.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](size_t a, size_t b) {
              if (foods[a].candidates.size() != foods[b].candidates.size())
                return foods[a].candidates.size() < foods[b].candidates.size();
              return MoreGeneral(foods[a], foods[b]);
            });
  std::map<std::pair<int, std::string>, size_t> owner;  // (category, text) -> food
  std::vector<bool> keep(foods.size(), false);
  for (size_t i : order) {
    ImportedFood& f = foods[i];
    for (size_t c = 0; c < f.candidates.size() && !keep[i]; ++c)
      if (owner.emplace(std::make_pair(f.category, f.candidates[c]), i).second) {
        SetDescription(f.record, f.candidates[c]);
        f.choice = c;
        keep[i] = true;
      }
    if (!keep[i]) {
      const SourceFood& w = *foods[owner.at({f.category, f.candidates.front()})].source;
      result.dropped.push_back({f.source, "reads the same as " + w.id + " " + w.description});
    }
  }
  std::vector<ImportedFood> kept;
  for (size_t i = 0; i < foods.size(); ++i)
    if (keep[i]) kept.push_back(std::move(foods[i]));
  foods = std::move(kept);
}

std::string Percent(size_t part, size_t whole) {
  if (whole == 0) return "0.00%";
  size_t hundredths = (part * 10000 + whole / 2) / whole;
  std::ostringstream out;
  out << hundredths / 100 << '.' << (hundredths % 100 < 10 ? "0" : "") << hundredths % 100 << '%';
  return out.str();
}

std::string Trimmed(const FoodRecord& food) {
  std::string text = DescriptionText(food);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

}  // namespace

ImportResult ImportFoods(const SourceRead& source) {
  ImportResult result;
  std::vector<ImportedFood> foods;
  std::vector<std::string> written;  // every description as abbreviated, for the makers' check
  for (const SourceFood& food : source.foods) {
    ImportedFood f;
    f.source = &food;
    f.category = CategoryOf(food.series, food.description);
    written.push_back(AbbreviatedDescription(food.description, f.category));
    f.candidates = ShortDescriptions(food.description, f.category);
    if (f.candidates.empty()) {
      result.dropped.push_back({&food, "no description fits in 31 characters"});
      continue;
    }
    StoreValues(food, f.record, result);
    foods.push_back(std::move(f));
  }
  result.unwrittenMakers = MakersNeverWritten(written);
  AssignDescriptions(foods, result);
  std::stable_sort(foods.begin(), foods.end(), [](const ImportedFood& a, const ImportedFood& b) {
    if (a.category != b.category) return a.category < b.category;
    return DescriptionText(a.record) < DescriptionText(b.record);
  });
  for (const ImportedFood& f : foods) result.foods[size_t(f.category)].push_back(f.record);
  result.kept = std::move(foods);
  // A clamped food that was dropped as a duplicate is no longer in the files.
  std::erase_if(result.clamps, [&](const Clamp& c) {
    return std::none_of(result.kept.begin(), result.kept.end(),
                        [&](const ImportedFood& f) { return f.source->id == c.id; });
  });
  return result;
}

std::string ImportReport(const SourceRead& source, const ImportResult& result,
                         const std::string& sourceName) {
  std::ostringstream out;
  const auto& table = NutrientTable();
  out << "FLFOOD.DAT and FL.HDR, made by foodledger-import from " << sourceName << "\n\n";
  out << "Foods read:    " << source.foods.size() << "\n";
  out << "Foods kept:    " << result.kept.size() << "\n";
  out << "Foods dropped: " << result.dropped.size() << "\n\n";
  out << "Foods kept per category:\n";
  for (int c = 1; c <= kCategoryCount; ++c)
    out << "  " << (c < 10 ? " " : "") << c << " " << CategoryName(c)
        << std::string(24 - CategoryName(c).size(), ' ') << result.foods[size_t(c)].size() << "\n";

  size_t shortened = size_t(std::count_if(result.kept.begin(), result.kept.end(),
                                          [](const ImportedFood& f) { return f.choice > 0; }));
  std::set<std::string> clampedIds;
  for (const Clamp& c : result.clamps) clampedIds.insert(c.id);
  const size_t exact = result.kept.size() - clampedIds.size();
  out << "\nRecords carrying every value exactly as the source's, rounded: " << exact << " of "
      << result.kept.size() << " (" << Percent(exact, result.kept.size()) << ")\n";
  out << "Descriptions that are not their food's first choice (another food read that): "
      << shortened << "\n";

  out << "\nValues the source does not give (stored as 0), by nutrient:\n";
  for (int k = 1; k <= kNutrientRows; ++k)
    if (result.missing[size_t(k)] || result.unreadable[size_t(k)])
      out << "  " << table[size_t(k)].label << "  " << result.missing[size_t(k)] << " missing"
          << (result.unreadable[size_t(k)]
                  ? ", " + std::to_string(result.unreadable[size_t(k)]) + " not a number"
                  : "")
          << "\n";

  out << "\nClamped values (beyond the stored field):\n";
  if (result.clamps.empty()) out << "  none\n";
  for (const Clamp& c : result.clamps)
    out << "  " << c.id << " " << c.description << ": " << table[size_t(c.nutrient)].label
        << " " << c.sourceAmount << ", stored " << c.stored << "\n";

  // A misspelt entry of the makers' list matches no description and is never left out.
  out << "\nMakers' names that no description writes:";
  if (result.unwrittenMakers.empty()) out << " none";
  for (std::string_view maker : result.unwrittenMakers) out << " \"" << maker << '"';
  out << "\n";

  out << "\nDropped foods:\n";
  if (result.dropped.empty()) out << "  none\n";
  for (const auto& [food, why] : result.dropped)
    out << "  " << food->id << " " << food->description << ": " << why << "\n";

  out << "\nNotes of the reader:\n";
  if (source.notes.empty()) out << "  none\n";
  for (const std::string& note : source.notes) out << "  " << note << "\n";

  out << "\nKept foods, in file order (record, category, description, source):\n";
  long record = 1;
  for (const ImportedFood& f : result.kept)
    out << "  " << record++ << " " << f.category << " " << Trimmed(f.record) << " <- "
        << f.source->id << " " << f.source->description << "\n";
  return out.str();
}

IoStatus WriteImport(const std::filesystem::path& folder, const SourceRead& source,
                     const ImportResult& result, const std::string& sourceName) {
  if (IoStatus st = WriteFoodDatabase(folder, BuildFoodDatabase(result.foods)); !st) return st;
  return ReplaceFile(folder / "fooddb-report.txt", ImportReport(source, result, sourceName));
}

}  // namespace fl::import
