#include "fooddb/food_facts.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace fl::import {
namespace {

// How the long description says a fact (lower case, whole words) and how a short description
// writes it (upper case, whole words between blanks, commas, & and brackets). `unless` lists the
// longer phrases in which a match says something else ("baking powder" is no powder food, "nonfat
// dry milk added" no nonfat food).
struct FactRow {
  FactKind kind;
  std::string_view name;
  std::array<std::string_view, 8> source;
  std::array<std::string_view, 12> written;
  std::array<std::string_view, 4> unless;
};

constexpr FactRow kFacts[] = {
    {FactKind::Salted,
     "salted",
     {"salted", "with salt", "with added salt", "salt added in processing"},
     {"SALTED", "SALTD", "W/ SALT", "W/SALT", "W/ ADDED SALT", "W/ADDED SALT",
      "SALT ADDED IN PROCESSING"},
     {}},
    {FactKind::Unsalted,
     "unsalted",
     {"unsalted", "without salt", "no salt", "without added salt", "no added salt",
      "salt not added"},
     {"UNSALTED", "UNSALTD", "W/O SALT", "WO/SALT", "NO SALT", "W/O ADDED SALT", "WO/ADDED SALT",
      "NO ADDED SALT", "SALT NOT ADDED"},
     {}},
    {FactKind::FatFree,
     "fat-free/nonfat",
     {"fat free", "fat-free", "nonfat"},
     {"FAT FREE", "FAT-FREE", "NONFAT"},
     {"nonfat milk solids", "nonfat dry milk", "milk-fat free"}},
    {FactKind::ReducedCalorie,
     "reduced/low calorie",
     {"reduced calorie", "reduced-calorie", "low calorie", "low-calorie", "lower calorie"},
     {"RED CAL", "RED-CAL", "LO CAL", "LO-CAL", "LOW CAL", "LOW-CAL", "REDUCED CAL",
      "REDUCED-CALORIE", "LOW-CALORIE", "DIETETIC"},
     {}},
    {FactKind::ReducedSugar,
     "reduced/no sugar",
     {"sugar free", "sugar-free", "reduced sugar", "less sugar", "lower sugar"},
     {"SUGAR-FREE", "SUGAR FREE", "RED SUGAR", "LESS SUGAR", "LOWER SUGAR"},
     {}},
    {FactKind::Sprouted, "sprouted", {"sprouted"}, {"SPROUTED", "SPRTD"}, {}},
    {FactKind::Condensed, "condensed", {"condensed"}, {"COND", "CONDENSED"}, {}},
    {FactKind::LeanAndFat,
     "lean and fat",
     {"lean and fat"},
     {"LN&FAT", "LN & FAT", "LEAN&FAT", "LEAN & FAT"},
     {}},
    {FactKind::LeanOnly, "lean only", {"lean only"}, {"LN", "LEAN", "LN ONLY", "LEAN ONLY"}, {}},
    {FactKind::WithSkin,
     "with skin",
     {"with skin", "meat and skin", "flesh and skin", "includes skin", "skin on"},
     {"SKN", "SKIN", "W/ SKN", "W/SKN", "MEAT&SKN", "FLESH&SKN", "SKN&GIBLETS", "WHL BIRD"},
     {}},
    {FactKind::WithoutSkin,
     "without skin",
     {"without skin", "skinless", "skin removed", "skin and breading removed", "skin not eaten",
      "skin and bone removed"},
     {"W/O SKN", "WO/SKN", "W/O SKIN", "SKINLESS", "SKNLESS", "NO SKN", "SKN REMOVED",
      "SKN&BREADING REMOVED", "MEAT ONLY", "SKN & BONE REMOVED", "SKN&BONE REMOVED"},
     {}},
    {FactKind::Powder,
     "powder",
     {"powder", "powdered"},
     {"PDR", "POWDER", "POWDERED"},
     {"baking powder", "from powder"}},
    {FactKind::Dry,
     "dry/unprepared",
     {"dry", "unprepared", "dry form", "dry mix", "not reconstituted"},
     {"DRY", "UNPREP", "NOT RECON", "DRY FORM", "DRY MIX"},
     {"dry roasted", "dry milk", "dry-roasted", "dry heat"}},
    {FactKind::Prepared,
     "prepared",
     {"prepared", "reconstituted"},
     {"PREP", "RECON", "PREPARED-FROM-RECIPE", "PREPARED-BY-RECIPE"},
     {"commercially prepared", "home-prepared", "not reconstituted", "prepared mustard"}},
    {FactKind::Raw, "raw", {"raw", "unbaked"}, {"RAW", "UNBAKED"}, {}},
    {FactKind::Cooked,
     "cooked",
     {"cooked", "boiled", "baked", "roasted", "braised", "broiled", "fried", "stewed"},
     {"CKD", "BLD", "BKD", "RSTD", "BRSD", "BRLD", "FRIED", "STWD", "STMD", "SIMMRD"},
     {"dry roasted", "unbaked"}},
    {FactKind::Meatless,
     "meatless",
     {"veggie", "meatless", "vegetarian", "meat-free", "meatfree"},
     {"VEGGIE", "MEATLESS", "VEGETARIAN", "MEAT-FREE", "MEATFREE", "VEG"},
     {}},
    {FactKind::NotIncluded,
     "not included",
     {"not included"},
     {"W/O CHICK", "WO/CHICK", "W/O PORK CHOP", "WO/PORK CHOP", "NOT INCLUDED"},
     {}},
};

// The other ways of cooking, written by the abbreviation table as they are or shortened.
constexpr std::string_view kMoreCooking[] = {
    "steamed",     "simmered",  "grilled", "microwaved", "heated",     "poached",    "scrambled",
    "pan-broiled", "pan-fried", "toasted", "stir-fried", "deep-fried", "rotisserie", "smoked"};
constexpr std::string_view kMoreCookingWritten[] = {
    "GRILLED",   "MICROWAVED", "HTD",        "POACHED",    "SCRAMBLED",  "PAN-BROILED",
    "PAN-FRIED", "TSTD",       "STIR-FRIED", "DEEP-FRIED", "ROTISSERIE", "SMOKED",
    "BRLD",      "PAN-BRLD",   "FRIED",      "GRLD",       "FRIES"};

// Parts of words that say a food was cooked: "OIL-ROASTED", "PRE-COOKED", "W/RSTD GARLIC".
constexpr std::string_view kCookingStems[] = {"ROASTED", "RSTD",    "COOKED",  "BAKED", "BKD",
                                              "FRIED",   "HEATED",  "BROILED", "BRLD",  "GRILLED",
                                              "GRLD",    "TOASTED", "TSTD"};

// A fact tells a food from its group only against a sibling that says the opposite: a dry mix
// against a prepared one, raw against cooked. Kinds not listed here tell it from any sibling
// that does not say them.
struct Contrast {
  FactKind kind;
  FactKind opposite[2];
};
constexpr Contrast kContrasts[] = {
    {FactKind::Prepared, {FactKind::Dry, FactKind::Powder}},
    {FactKind::Dry, {FactKind::Prepared, FactKind::Prepared}},
    {FactKind::Powder, {FactKind::Prepared, FactKind::Prepared}},
    {FactKind::Raw, {FactKind::Cooked, FactKind::Cooked}},
    {FactKind::Cooked, {FactKind::Raw, FactKind::Raw}},
};

// Facts that tell a food apart whatever its group: a veggie sausage from the meat ones of other
// groups, a fat-free, low-calorie or sugar-free food from the regular food a user compares it with.
// Sprouts likewise: the sprouted mung beans' group has no mature ones ("MUNG BEANS,SPROUTED,BLD").
constexpr FactKind kAlwaysTelling[] = {FactKind::Meatless, FactKind::FatFree,
                                       FactKind::ReducedCalorie, FactKind::ReducedSugar,
                                       FactKind::Sprouted};

constexpr FactKind kKinds[] = {
    FactKind::Sprouted,     FactKind::FatFree,     FactKind::ReducedCalorie,
    FactKind::ReducedSugar, FactKind::Salted,      FactKind::Unsalted,
    FactKind::LeanAndFat,   FactKind::LeanOnly,    FactKind::Condensed,
    FactKind::WithSkin,     FactKind::WithoutSkin, FactKind::Powder,
    FactKind::Dry,          FactKind::Prepared,    FactKind::Raw,
    FactKind::Cooked,       FactKind::NotIncluded, FactKind::Meatless,
};

const FactRow& Row(FactKind kind) {
  return *std::find_if(std::begin(kFacts), std::end(kFacts),
                       [kind](const FactRow& r) { return r.kind == kind; });
}

// Where `phrase` stands in `text` as whole words (no letter or digit on either side); npos when
// it does not.
size_t FindWords(std::string_view text, std::string_view phrase, size_t from = 0) {
  auto apart = [&](size_t at) { return at >= text.size() || !std::isalnum(uint8_t(text[at])); };
  for (size_t at = text.find(phrase, from); at != std::string_view::npos;
       at = text.find(phrase, at + 1))
    if ((at == 0 || apart(at - 1)) && apart(at + phrase.size())) return at;
  return std::string_view::npos;
}

// True when `phrase` stands in `text` outside every one of the `unless` phrases.
bool SaysPhrase(std::string_view text, std::string_view phrase,
                std::span<const std::string_view> unless) {
  for (size_t at = FindWords(text, phrase); at != std::string_view::npos;
       at = FindWords(text, phrase, at + 1)) {
    const bool inside = std::any_of(unless.begin(), unless.end(), [&](std::string_view u) {
      if (u.empty()) return false;
      for (size_t w = FindWords(text, u); w != std::string_view::npos;
           w = FindWords(text, u, w + 1))
        if (w <= at && at + phrase.size() <= w + u.size()) return true;
      return false;
    });
    if (!inside) return true;
  }
  return false;
}

// True when `form` stands in `text` between blanks, commas, & or brackets ("SKN" in "MEAT&SKN").
bool Writes(std::string_view text, std::string_view form) {
  auto apart = [&](size_t at) {
    return at >= text.size() || std::string_view(" ,&()").find(text[at]) != std::string_view::npos;
  };
  for (size_t at = text.find(form); at != std::string_view::npos; at = text.find(form, at + 1))
    if ((at == 0 || apart(at - 1)) && apart(at + form.size())) return true;
  return false;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& ch : out) ch = char(std::tolower(uint8_t(ch)));
  return out;
}

template <size_t N>
bool AnyWritten(std::string_view text, const std::array<std::string_view, N>& forms) {
  return std::any_of(forms.begin(), forms.end(),
                     [&](std::string_view f) { return !f.empty() && Writes(text, f); });
}

}  // namespace

std::string_view FactName(FactKind kind) {
  return Row(kind).name;
}

std::span<const FactKind> FactKinds() {
  return kKinds;
}

size_t FactIndex(FactKind kind) {
  return size_t(std::find(std::begin(kKinds), std::end(kKinds), kind) - std::begin(kKinds));
}

std::vector<FactKind> FactsOf(std::string_view longDescription) {
  const std::string text = Lower(longDescription);
  std::vector<FactKind> out;
  for (FactKind kind : kKinds) {
    const FactRow& row = Row(kind);
    bool says = std::any_of(row.source.begin(), row.source.end(), [&](std::string_view p) {
      return !p.empty() && SaysPhrase(text, p, row.unless);
    });
    if (kind == FactKind::Cooked && !says)
      says = std::any_of(std::begin(kMoreCooking), std::end(kMoreCooking),
                         [&](std::string_view p) { return SaysPhrase(text, p, row.unless); });
    if (says) out.push_back(kind);
  }
  // "Without skin" also says "skin"; a salted food that says "no salt" elsewhere is not one.
  auto has = [&](FactKind k) { return std::find(out.begin(), out.end(), k) != out.end(); };
  if (has(FactKind::WithoutSkin)) std::erase(out, FactKind::WithSkin);
  if (has(FactKind::Prepared) && has(FactKind::Dry) && SaysPhrase(text, "dry", {}) &&
      !SaysPhrase(text, "unprepared", {}))
    std::erase(out, FactKind::Dry);  // "prepared from dry mix" is prepared
  return out;
}

bool ShowsFact(std::string_view text, FactKind kind) {
  const FactRow& row = Row(kind);
  if (kind == FactKind::WithSkin && ShowsFact(text, FactKind::WithoutSkin)) return false;
  if (kind == FactKind::Prepared && Writes(text, "UNPREP") && !Writes(text, "PREP")) return false;
  if (AnyWritten(text, row.written)) return true;
  if (kind == FactKind::Cooked)
    return std::any_of(std::begin(kMoreCookingWritten), std::end(kMoreCookingWritten),
                       [&](std::string_view f) { return Writes(text, f); }) ||
           std::any_of(std::begin(kCookingStems), std::end(kCookingStems),
                       [&](std::string_view f) { return text.find(f) != std::string_view::npos; });
  return false;
}

std::string_view WrittenForm(std::string_view text, FactKind kind) {
  if (!ShowsFact(text, kind)) return {};
  for (std::string_view form : Row(kind).written)
    if (!form.empty() && Writes(text, form)) return form;
  return {};
}

std::string SiblingGroup(int series, std::string_view longDescription) {
  const std::string_view first = longDescription.substr(0, longDescription.find(','));
  // The 23xxx numbers are beef products too, of the same USDA group as the 13xxx.
  constexpr int kBeefSeries = 13, kMoreBeefSeries = 23;
  if (series == kMoreBeefSeries) series = kBeefSeries;
  return std::to_string(series) + ":" + Lower(first);
}

std::vector<FactKind> DistinguishingFacts(const std::vector<FactKind>& own,
                                          std::span<const std::vector<FactKind>> siblings) {
  std::vector<FactKind> out;
  for (FactKind kind : own) {
    const Contrast* contrast = nullptr;
    for (const Contrast& c : kContrasts)
      if (c.kind == kind) contrast = &c;
    auto says = [](const std::vector<FactKind>& facts, FactKind k) {
      return std::find(facts.begin(), facts.end(), k) != facts.end();
    };
    const bool always = std::find(std::begin(kAlwaysTelling), std::end(kAlwaysTelling), kind) !=
                        std::end(kAlwaysTelling);
    const bool someLack =
        always || std::any_of(siblings.begin(), siblings.end(), [&](const auto& facts) {
          return !says(facts, kind) && (!contrast || says(facts, contrast->opposite[0]) ||
                                        says(facts, contrast->opposite[1]));
        });
    if (someLack) out.push_back(kind);
  }
  return out;
}

}  // namespace fl::import
