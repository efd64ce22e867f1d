#include "fooddb/food_import.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>

#include "fooddb/abbreviations.h"
#include "fooddb/category_map.h"
#include "fooddb/decimal_rounding.h"
#include "fooddb/distinct_description.h"
#include "fooddb/food_category.h"
#include "fooddb/list_order.h"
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

// The stored values of a record, without its description: equal for a true duplicate.
std::string Values(const FoodRecord& record) {
  auto bytes = EncodeFoodRecord(record);
  return std::string(bytes.begin() + long(kDescriptionLength), bytes.end());
}

// True when the text holds each of the parts as words.
bool HoldsEvery(const std::string& text, const std::vector<std::string>& parts);

// The food's candidates that show every fact telling it from its group and every part that
// changes values as a fact does (FRIES); all of them when none does.
std::vector<std::string> Truthful(const ImportedFood& f) {
  std::vector<std::string> out;
  for (const std::string& text : f.candidates)
    if (std::all_of(f.telling.begin(), f.telling.end(),
                    [&](FactKind k) { return ShowsFact(text, k); }) &&
        HoldsEvery(text, f.kept))
      out.push_back(text);
  return out.empty() ? f.candidates : out;
}

// The texts of a food whose long description begins with a brand, a first part the source writes
// in capitals ("GARDENBURGER, Savory Portabella Veggie Burger"), made without it and showing every
// fact telling the food apart (a veggie burger still says VEGGIE); none for other foods.
std::vector<std::string> WithoutBrand(const ImportedFood& f) {
  const std::string& long_ = f.source->description;
  const size_t comma = long_.find(',');
  if (comma == std::string::npos) return {};
  const std::string_view brand = std::string_view(long_).substr(0, comma);
  if (std::any_of(brand.begin(), brand.end(), [](char c) { return std::islower(uint8_t(c)); }))
    return {};
  std::vector<std::string> out;
  for (std::string& text : ShortDescriptions(long_.substr(comma + 1), f.category))
    if (std::all_of(f.telling.begin(), f.telling.end(),
                    [&](FactKind k) { return ShowsFact(text, k); }))
      out.push_back(std::move(text));
  return out;
}

// Gives each food a text no other food of the database reads, nor one a reader takes for it
// (LookAlikeKey: "W/ BROTH" and "W/BROTH" read the same):
//  1. the best of its truthful candidates (Truthful) that no food before it took; foods with
//     fewer choices go first (one that fits whole has a single text and would otherwise lose it
//     to a food that had others), then the more general;
//  2. for a food left without one, a truthful candidate told apart by words of its own
//     (TellingApart), then its other candidates, then those told apart, then its texts without
//     its brand (WithoutBrand), last those told apart at the cost of a fact;
//  3. but a food whose best text was taken by a food of the very same values is a true duplicate:
//     it is dropped, and the report says which food it repeats.
void AssignDescriptions(std::vector<ImportedFood>& foods, ImportResult& result) {
  std::vector<size_t> order(foods.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (foods[a].candidates.size() != foods[b].candidates.size())
      return foods[a].candidates.size() < foods[b].candidates.size();
    return MoreGeneral(foods[a], foods[b]);
  });
  std::map<std::string, size_t> owner;  // LookAlikeKey of a text -> food
  std::vector<bool> keep(foods.size(), false);
  auto take = [&](size_t i, const std::vector<std::string>& texts) {
    for (const std::string& text : texts)
      if (owner.emplace(LookAlikeKey(text), i).second) {
        SetDescription(foods[i].record, text);
        const auto& c = foods[i].candidates;
        foods[i].choice = size_t(std::find(c.begin(), c.end(), text) - c.begin());
        keep[i] = true;
        return true;
      }
    return false;
  };
  std::vector<size_t> unplaced;
  for (size_t i : order) {
    // A true duplicate: the food that took its best text has the very same values.
    const std::string best = Truthful(foods[i]).front();
    if (auto o = owner.find(LookAlikeKey(best));
        o != owner.end() && Values(foods[o->second].record) == Values(foods[i].record)) {
      const SourceFood& twin = *foods[o->second].source;
      result.dropped.push_back({foods[i].source, "same values as " + twin.id + " " +
                                                     twin.description + ", and reads the same"});
      continue;
    }
    if (!take(i, Truthful(foods[i]))) unplaced.push_back(i);
  }
  for (size_t i : unplaced) {
    ImportedFood& f = foods[i];
    const std::string& long_ = f.source->description;
    if (!take(i, TellingApart(long_, f.category, Truthful(f), f.telling)) &&
        !take(i, f.candidates) &&
        !take(i, TellingApart(long_, f.category, f.candidates, f.telling)) &&
        !take(i, WithoutBrand(f)) &&
        !take(i, TellingApart(long_, f.category, f.candidates, f.telling, true)))
      result.dropped.push_back({f.source, "no description of its own"});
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

// The facts of each food, and those of them that a food of its group lacks.
void FindFacts(std::vector<ImportedFood>& foods) {
  std::map<std::string, std::vector<std::vector<FactKind>>> groups;
  for (ImportedFood& f : foods) {
    f.facts = FactsOf(f.source->description);
    groups[SiblingGroup(f.source->series, f.source->description)].push_back(f.facts);
  }
  for (ImportedFood& f : foods)
    f.telling = DistinguishingFacts(
        f.facts, groups.at(SiblingGroup(f.source->series, f.source->description)));
}

// Words of a meat's cut that say only whether it has its bone.
constexpr std::string_view kBones[] = {"BNLESS", "BONE-IN"};

// The first words of a meat's cut: of the parts after the animal up to the first that tells a
// state or a fact ("CHUCK" and "T-BONE" of "BEEF,SHORT LOIN,T-BONE STK,LN,RAW"), without the bone.
std::vector<std::string> CutWords(const ImportedFood& f) {
  std::vector<std::string> out;
  if (!NamesCuts(f.category, f.source->description)) return out;
  const std::vector<std::string> parts = DescriptionParts(f.source->description, f.category);
  for (size_t i = 1; i < parts.size() && !IsState(parts[i]); ++i) {
    const std::string word = parts[i].substr(0, parts[i].find(' '));
    if (std::any_of(FactKinds().begin(), FactKinds().end(),
                    [&](FactKind k) { return ShowsFact(parts[i], k); }))
      break;
    if (std::find(std::begin(kBones), std::end(kBones), word) == std::end(kBones))
      out.push_back(word);
  }
  return out;
}

// True when the text holds one of the words as a word.
bool HoldsAWord(const std::string& text, const std::vector<std::string>& words) {
  return std::any_of(words.begin(), words.end(),
                     [&](const std::string& w) { return HoldsWords(text, w); });
}

bool HoldsEvery(const std::string& text, const std::vector<std::string>& parts) {
  return std::all_of(parts.begin(), parts.end(),
                     [&](const std::string& p) { return HoldsWords(text, p); });
}

constexpr int kCereal = 13;

// A cereal the source names by its product ("KELLOGG's FROSTED MINI-WHEATS Bite Size Cinnamon
// Streusel") reads, in a text that keeps none of that name, as the food its flavour names
// ("BLUEBERRY MUFFIN"): such a text says it is a cereal by the source's first words, which the
// category made redundant ("CEREALS RTE,BLUEBERRY MUFFIN"), or is no candidate where they do not
// fit; the texts as they were when none is left.
void SayCereal(ImportedFood& f) {
  const std::string& long_ = f.source->description;
  if (f.category != kCereal) return;
  const std::string whole = AbbreviatedDescription(long_, 0);
  const std::string own = AbbreviatedDescription(long_, f.category);
  if (own.size() >= whole.size() || !whole.ends_with("," + own)) return;
  const std::string lead = whole.substr(0, whole.size() - own.size());
  // The product's name is the source's part after those first words.
  size_t from = 0;
  for (size_t n = size_t(std::count(lead.begin(), lead.end(), ',')); n > 0; --n)
    from = long_.find(',', from) + 1;
  const std::string_view product =
      std::string_view(long_).substr(from, long_.find(',', from) - from);
  // Its words in capitals, and its first word (the maker of "Malt-O-Meal Honey Graham Squares").
  std::vector<std::string> names = NamesInCapitals(product);
  const std::string first = AbbreviatedDescription(product, 0);
  names.push_back(first.substr(0, first.find_first_of(" ,")));
  std::vector<std::string> out;
  for (const std::string& text : f.candidates) {
    const bool cereal = HoldsAWord(text, names) || text.find("CEREAL") != std::string::npos;
    const std::string said = cereal ? text : lead + text;
    if (Acceptable(said) && std::find(out.begin(), out.end(), said) == out.end())
      out.push_back(said);
  }
  if (!out.empty()) f.candidates = std::move(out);
}

constexpr int kBabyFood = 21;

// Words that say a food is made for babies or children: strained (STR) and junior (JR) say it too.
constexpr std::string_view kBabyWords[] = {"BABYFD",  "BABY",  "INF", "TODD",
                                           "TODDLER", "CHILD", "STR", "JR"};

// A baby food's text reads, on a meal screen that shows no category, as the grown-ups' food
// ("PRETZELS", "JUC,ORANGE"): where no word of it says baby and there is room, it says so by the
// word the category made redundant ("BABYFD,PRETZELS"), the texts as they were last.
void SayBabyFood(ImportedFood& f) {
  if (f.category != kBabyFood) return;
  const std::string lead = std::string(AbbreviateWord("BABYFOOD")) + ",";
  const std::vector<std::string> babyWords(std::begin(kBabyWords), std::end(kBabyWords));
  std::vector<std::string> out;
  for (const std::string& text : f.candidates) {
    std::string said = HoldsAWord(text, babyWords) ? text : lead + text;
    if (!Acceptable(said)) said = text;
    if (std::find(out.begin(), out.end(), said) == out.end()) out.push_back(std::move(said));
  }
  // The texts as they were last, for a food whose every such text another food reads.
  for (const std::string& text : f.candidates)
    if (std::find(out.begin(), out.end(), text) == out.end()) out.push_back(text);
  f.candidates = std::move(out);
}

// The candidates: the distinct descriptions, then the shortened ones (short_description.h); those
// that show every fact telling the food from its group first, and of those a meat's that name
// its cut ("BEEF,CHUCK EYE,LN,RAW" before "BEEF,BNLESS,LN,RAW").
void FindCandidates(std::vector<ImportedFood>& foods) {
  std::map<std::string, PartCounts> groups;
  for (const ImportedFood& f : foods)
    CountParts(groups[SiblingGroup(f.source->series, f.source->description)],
               DescriptionParts(f.source->description, f.category));
  for (ImportedFood& f : foods) {
    const SourceFood& food = *f.source;
    f.candidates =
        DistinctDescriptions(food.description, f.category,
                             groups.at(SiblingGroup(food.series, food.description)), f.telling);
    for (std::string& text : ShortDescriptions(food.description, f.category))
      if (std::find(f.candidates.begin(), f.candidates.end(), text) == f.candidates.end())
        f.candidates.push_back(std::move(text));
    // What a text loses, weighed: a fact earlier in FactKinds() (sprouted, fat-free) outweighs
    // all the later ones together (the W/O SALT beside a sibling's W/ SALT).
    auto missing = [&](const std::string& text) {
      unsigned lost = 0;
      for (FactKind k : f.telling)
        if (!ShowsFact(text, k)) lost |= 1u << (FactKinds().size() - FactIndex(k));
      return lost;
    };
    // A brand's food whose texts all lose a telling fact by the brand's length ("GARDENBURGER,
    // MEDLEY BURGER") may say it without the brand ("VEGGIE MEDLEY BURGER").
    if (std::all_of(f.candidates.begin(), f.candidates.end(),
                    [&](const std::string& text) { return missing(text) > 0; }))
      for (std::string& text : WithoutBrand(f))
        if (std::find(f.candidates.begin(), f.candidates.end(), text) == f.candidates.end())
          f.candidates.push_back(std::move(text));
    SayCereal(f);
    SayBabyFood(f);
    const std::vector<std::string> cut = CutWords(f);
    for (const std::string& part : DescriptionParts(food.description, f.category))
      if (IsKeptPart(part)) f.kept.push_back(part);
    // Losing such a part weighs a little more than losing the salt: POTATOES,FRIES,EXTRUDED,PREP
    // rather than POTATOES,FRZ,PREP,HTD,W/O SALT.
    const unsigned keptWeight = (1u << (FactKinds().size() - FactIndex(FactKind::Salted))) + 1;
    auto rank = [&](const std::string& text) {
      const bool lacksKept = !HoldsEvery(text, f.kept);
      return std::pair(missing(text) + (lacksKept ? keptWeight : 0),
                       !cut.empty() && !HoldsAWord(text, cut));
    };
    std::stable_sort(f.candidates.begin(), f.candidates.end(),
                     [&](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
  }
}

// For each kind of fact: the kept foods whose source says it, how many of their descriptions do
// not show it, and how many of those a food of their group lacks it (which then reads as that
// food); then the texts that no letter key reaches.
void WriteFactFigures(const ImportResult& result, std::ostream& out) {
  out << "\nFacts the descriptions leave out (foods saying it; not shown; not shown though a "
         "sibling lacks it; share shown):\n";
  std::ostringstream misses;
  for (FactKind kind : FactKinds()) {
    size_t said = 0, unshown = 0, telling = 0;
    for (const ImportedFood& f : result.kept) {
      if (std::find(f.facts.begin(), f.facts.end(), kind) == f.facts.end()) continue;
      ++said;
      if (ShowsFact(Trimmed(f.record), kind)) continue;
      ++unshown;
      if (std::find(f.telling.begin(), f.telling.end(), kind) == f.telling.end()) continue;
      ++telling;
      misses << "  " << f.source->id << " " << FactName(kind) << ": " << Trimmed(f.record) << " <- "
             << f.source->description << "\n";
    }
    out << "  " << FactName(kind) << std::string(22 - FactName(kind).size(), ' ') << said << "; "
        << unshown << "; " << telling << "; kept in " << Percent(said - unshown, said) << "\n";
  }
  out << "Of those, the foods whose text lacks a fact a sibling lacks (no distinct text of 31 "
         "characters keeps it):\n"
      << (misses.str().empty() ? "  none\n" : misses.str());
  const size_t nonLetter =
      size_t(std::count_if(result.kept.begin(), result.kept.end(), [](const ImportedFood& f) {
        return !std::isalpha(uint8_t(DescriptionText(f.record)[0]));
      }));
  out << "Descriptions beginning with something other than a letter: " << nonLetter << "\n";
}

// Texts a reader takes for one another (LookAlikeKey): the import gives each key to one food, so
// any pair listed here is a fault; and how many foods were left out as look-alikes of a food of
// the very same values.
void WriteLookAlikes(const ImportResult& result, std::ostream& out) {
  out << "\nTexts a reader takes for one another (equal but for blanks, punctuation, plurals and "
         "variant spellings such as BRLR for BROILER, WO/ for W/O):\n";
  std::map<std::string, const ImportedFood*> seen;
  size_t pairs = 0;
  for (const ImportedFood& f : result.kept) {
    auto [at, fresh] = seen.emplace(LookAlikeKey(Trimmed(f.record)), &f);
    if (fresh) continue;
    ++pairs;
    const ImportedFood& first = *at->second;
    out << "  " << first.source->id << " " << Trimmed(first.record) << " / " << f.source->id << " "
        << Trimmed(f.record)
        << (Values(first.record) == Values(f.record) ? ": same values" : ": different values")
        << "\n";
  }
  if (pairs == 0) out << "  none: every text reads as one food only\n";
  const size_t twins =
      size_t(std::count_if(result.dropped.begin(), result.dropped.end(),
                           [](const auto& d) { return d.second.starts_with("same values"); }));
  out << "Foods left out as reading like a food of the very same values (under Dropped foods): "
      << twins << "\n";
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
    StoreValues(food, f.record, result);
    foods.push_back(std::move(f));
  }
  FindFacts(foods);
  FindCandidates(foods);
  std::erase_if(foods, [&](const ImportedFood& f) {
    if (!f.candidates.empty()) return false;
    result.dropped.push_back({f.source, "no description fits in 31 characters"});
    return true;
  });
  result.unwrittenMakers = MakersNeverWritten(written);
  AssignDescriptions(foods, result);
  std::stable_sort(foods.begin(), foods.end(), [](const ImportedFood& a, const ImportedFood& b) {
    if (a.category != b.category) return a.category < b.category;
    return ListOrderKey(DescriptionText(a.record)) < ListOrderKey(DescriptionText(b.record));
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
    out << "  " << c.id << " " << c.description << ": " << table[size_t(c.nutrient)].label << " "
        << c.sourceAmount << ", stored " << c.stored << "\n";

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

  WriteLookAlikes(result, out);
  WriteFactFigures(result, out);

  // By number, so that a change of the rules shows in a diff as the foods whose text changed.
  out << "\nFoods by SR24 number (number, category, description <- the source's description):\n";
  std::vector<const ImportedFood*> byNumber;
  for (const ImportedFood& f : result.kept) byNumber.push_back(&f);
  std::sort(byNumber.begin(), byNumber.end(), [](const ImportedFood* a, const ImportedFood* b) {
    return a->source->id < b->source->id;
  });
  for (const ImportedFood* f : byNumber)
    out << "  " << f->source->id << " " << f->category << " " << Trimmed(f->record) << " <- "
        << f->source->description << "\n";
  return out.str();
}

IoStatus WriteImport(const std::filesystem::path& folder, const SourceRead& source,
                     const ImportResult& result, const std::string& sourceName) {
  if (IoStatus st = WriteFoodDatabase(folder, BuildFoodDatabase(result.foods)); !st) return st;
  return ReplaceFile(folder / "fooddb-report.txt", ImportReport(source, result, sourceName));
}

}  // namespace fl::import
