// The food database that ships with the program (data/), checked as the program relies on it.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "fooddb/abbreviations.h"
#include "fooddb/food_facts.h"
#include "fooddb/food_index.h"
#include "fooddb/food_record.h"
#include "fooddb/readability.h"
#include "storage/atomic_file.h"

namespace fl {
namespace {

const std::filesystem::path kData = std::filesystem::path(FL_SOURCE_DIR) / "data";

struct Shipped : ::testing::Test {
  void SetUp() override {
    bounds = LoadCategoryBounds(kData);
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(kData / kFoodFileName, bytes));
    ASSERT_EQ(bytes.size() % kFoodRecordLength, 0u);
    for (size_t at = 0; at < bytes.size(); at += kFoodRecordLength) {
      descriptions.push_back(bytes.substr(at, kDescriptionLength));
      values.push_back(
          bytes.substr(at + kDescriptionLength, kFoodRecordLength - kDescriptionLength));
    }
  }
  const std::string& Description(long record) const { return descriptions[size_t(record - 1)]; }

  CategoryBounds bounds;
  std::vector<std::string> descriptions;  // record n at n - 1
  std::vector<std::string> values;        // the 16 stored values of record n, as bytes, at n - 1
};

TEST_F(Shipped, BoundsAreContiguousAndInOrder) {
  EXPECT_EQ(bounds.Begin(1), 1);
  for (int c = 1; c <= 21; ++c) EXPECT_GT(bounds.Count(c), 0) << "category " << c;
  EXPECT_EQ(bounds.Count(22), 0);
  EXPECT_EQ(bounds.End(22) - 1, long(descriptions.size()));
  EXPECT_GE(descriptions.size(), 6000u);
  auto rec1 = ReadFoodIndexRecord(kData, 1);
  EXPECT_EQ(rec1[24], 0);
  EXPECT_EQ(rec1[25], 0);
  EXPECT_EQ(rec1[26], 0);
}

TEST_F(Shipped, DescriptionsUpperCaseAndSortedByFirstLetter) {
  for (int c = 1; c <= 21; ++c) {
    std::set<std::string> seen;
    for (long r = bounds.Begin(c); r < bounds.End(c); ++r) {
      const std::string& d = Description(r);
      EXPECT_TRUE(seen.insert(d).second) << "category " << c << " repeats " << d;
      EXPECT_NE(d[0], ' ') << "record " << r;
      EXPECT_EQ(d.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << d;
      if (r > bounds.Begin(c)) {
        EXPECT_LE(uint8_t(Description(r - 1)[0]), uint8_t(d[0])) << d;
      }
    }
  }
}

// Readable on its own in a food list: no phrase left open at the end, never only a maker's name.
TEST_F(Shipped, DescriptionsNameTheFood) {
  for (const std::string& padded : descriptions) {
    const std::string d = padded.substr(0, padded.find_last_not_of(' ') + 1);
    EXPECT_FALSE(import::EndsOnConnector(d)) << d;
    EXPECT_FALSE(import::OnlyMakerNames(d)) << d;
  }
}

// Every maker's name in the importer's list is written by some description: a misspelt entry
// would never match and leave its maker's name in the food list.
TEST_F(Shipped, ReportFindsEveryMakerName) {
  std::string report;
  ASSERT_TRUE(ReadWholeFile(kData / "fooddb-report.txt", report));
  EXPECT_NE(report.find("Makers' names that no description writes: none\n"), std::string::npos);
}

TEST_F(Shipped, LetterIndexPointsInsideEachCategoryAtTheLetter) {
  for (int c = 1; c <= 21; ++c) {
    FoodIndexRecord index = ReadFoodIndexRecord(kData, c + 1);
    for (int i = 1; i <= 26; ++i) {
      const long at = index[size_t(i)];
      const char letter = char('A' + i - 1);
      ASSERT_GE(at, bounds.Begin(c)) << "category " << c << " letter " << letter;
      ASSERT_LT(at, bounds.End(c)) << "category " << c << " letter " << letter;
      // The first food not before the letter, or the last food when every food is before it.
      const bool last = at == bounds.End(c) - 1;
      EXPECT_TRUE(Description(at)[0] >= letter || last) << c << letter;
      if (at > bounds.Begin(c)) {
        EXPECT_LT(Description(at - 1)[0], letter) << c << letter;
      }
    }
  }
}

// One line of the report's list by SR24 number: "  01001 1 BUTTER,SALTED <- Butter, salted".
struct ReportedFood {
  std::string id;
  int category;
  std::string text, source;
};

std::vector<ReportedFood> ReportedFoods() {
  std::ifstream in(kData / "fooddb-report.txt", std::ios::binary);
  std::vector<ReportedFood> out;
  bool on = false;
  const std::regex line(R"(  (\d{5}) (\d+) (.*) <- (.*))");
  for (std::string text; std::getline(in, text);) {
    if (text.starts_with("Foods by SR24 number")) on = true;
    std::smatch m;
    if (on && std::regex_match(text, m, line)) out.push_back({m[1], std::stoi(m[2]), m[3], m[4]});
  }
  return out;
}

// The report lists every food of the files, with the text the files hold.
TEST_F(Shipped, ReportListsEveryFoodBySr24Number) {
  std::multiset<std::string> inFile, inReport;
  for (const std::string& d : descriptions) inFile.insert(d.substr(0, d.find_last_not_of(' ') + 1));
  for (const ReportedFood& f : ReportedFoods()) inReport.insert(f.text);
  EXPECT_EQ(inReport, inFile);
}

// The meal planning screen shows descriptions without their category: no text may stand twice
// in the whole database, and a letter key must reach every food.
TEST_F(Shipped, EveryTextUniqueInTheDatabaseAndBeginningWithALetter) {
  std::map<std::string, long> seen;
  for (long r = 1; r <= long(descriptions.size()); ++r) {
    const std::string& d = Description(r);
    EXPECT_TRUE(std::isalpha(uint8_t(d[0]))) << "record " << r << " " << d;
    auto [at, fresh] = seen.emplace(d, r);
    EXPECT_TRUE(fresh) << d << " is record " << at->second << " and record " << r;
  }
}

// The spellings a food list never uses, though the USDA's own short descriptions do: each word is
// written one way across the whole database (BROILER, BREAST, W/O ...).
constexpr std::string_view kVariantSpellings[] = {"BRLR",  "BRST", "SPRTD", "SDS",  "PNUT",
                                                  "PNUTS", "SPRD", "CARB",  "CINN", "WO/"};

TEST_F(Shipped, OneSpellingPerWord) {
  auto apart = [](const std::string& d, size_t at) {
    return at >= d.size() || std::string_view(" ,&()/").find(d[at]) != std::string_view::npos;
  };
  for (const std::string& d : descriptions)
    for (std::string_view v : kVariantSpellings)
      for (size_t at = d.find(v); at != std::string::npos; at = d.find(v, at + 1))
        EXPECT_FALSE((at == 0 || apart(d, at - 1)) && (v.ends_with('/') || apart(d, at + v.size())))
            << d << " spells " << v;
}

// No two texts that a reader takes for one another (equal once blanks, punctuation, plurals and
// the variant spellings are set aside) name foods with different values: a meal screen shows
// neither the category nor the values.
TEST_F(Shipped, NoLookAlikeTextsWithDifferentValues) {
  std::map<std::string, std::pair<std::string, std::string>> seen;  // key -> text, values
  for (size_t i = 0; i < descriptions.size(); ++i) {
    const std::string text = descriptions[i].substr(0, descriptions[i].find_last_not_of(' ') + 1);
    auto [at, fresh] = seen.try_emplace(import::LookAlikeKey(text), text, values[i]);
    EXPECT_TRUE(fresh || at->second.second == values[i])
        << text << " reads as " << at->second.first;
  }
}

// Foods a new user took for others, by SR24 number: the words the text must hold (it reads as what
// it is), and a word it must not hold (one that reads as another food or fact).
TEST_F(Shipped, MisreadFoodsReadAsWhatTheyAre) {
  struct Case {
    const char* id;
    std::vector<std::string_view> must;
    std::string_view mustNot;
  };
  const Case cases[] = {
      {"21422", {"POPCORN CHICK"}, ""},               // KFC's, not popcorn
      {"10124", {"PORK", "BACON"}, ""},               // not pork broiled
      {"05045", {"CHICK", "DARK MEAT", "RSTD"}, ""},  // beside all meat, CHICK,BROILER,...
      {"05013", {"CHICK", "MEAT ONLY", "RSTD"}, "DARK"},
      {"06338", {"CRM OF MUSHROOM SOUP", "COND"}, "RED"},  // RED of a label read as reduced
      {"27034", {"CRM OF MUSHROOM SOUP", "FAT-FREE"}, "WHT"},
      {"43343", {"COFFEE & COCOA", "LOW CAL"}, ""},    // not the sugared powder
      {"01184", {"YOGURT", "NONFAT", "LOW CAL"}, ""},  // the sweetener one
      {"19703", {"GELATIN", "RED CAL"}, ",NA"},        // 55 g protein against 7.8
      {"01200", {"FAT-FREE", "WHIPPED TOPPING"}, ""},
      {"19436", {"POPCORN", "FAT-FREE"}, ""},
      {"19039", {"POPCORN", "CARAMEL"}, ""},      // the real caramel corn
      {"11718", {"MUNG BEANS", "SPROUTED"}, ""},  // sprouts, not the mature beans
      {"11043", {"MUNG BEANS", "SPROUTED"}, ""},
      {"21300", {"PIZZA", "CHS", "THICK CRUST"}, ""},  // the topping tells them apart
      {"21303", {"PIZZA", "PEPPERONI", "THICK CRUST"}, ""},
      {"21391", {"HAMBURGER", "LRG PATTY"}, ""},
      {"05338", {"CHICK", "BROTH"}, ""},
      {"05277", {"CHICK", "BROTH"}, ""},
      {"23573", {"BEEF,GRND", "80% LN"}, "MEAT /"},  // as its label says it, not "MEAT / 20% FAT"
      {"11724", {"BEANS,SNAP"}, ""},                 // beside the dry BEANS,YEL,BLD,W/O SALT
      {"20323", {"CORNMEAL", "SELF-RISING"}, ""},    // salted and leavened
      {"11407", {"POTATOES,FRIES"}, ""},             // french fries, not potatoes
      {"11409", {"POTATOES", "FRIES"}, ""},
      {"11395", {"POTATOES,FRIES", "W/ SALT"}, ""},
      {"11303", {"PEAS,EDIBLE POD", "FRZ"}, ""},  // snow peas, not green peas
      {"18159", {"COOKIES,CHOC CHIP"}, ""},       // a flavour that begins on a qualifier
      {"18164", {"COOKIES,CHOC CHIP", "BKD"}, ""},
      {"18198", {"COOKIES,CHOC CHIP", "DIETARY"}, ""},  // not the regular cookie
      {"18201", {"PEANUT BUTTER", "DIETARY"}, ""},      // never BUTTER for peanut butter
      {"18231", {"CRACKERS", "PEANUT BUTTER"}, ""},
      {"01240", {"ICE CRM CONE"}, ""},              // not a cream cone
      {"18945", {"PIE CRUST", "UNBAKED"}, ""},      // beside the baked one
      {"07217", {"HAM", "FAT-FREE"}, ""},           // OSCAR MAYER's, not the regular ham
      {"23135", {"BEEF,CHUCK EYE", "LN&FAT"}, ""},  // country-style ribs, not pot roast
      {"23132", {"BEEF,SHLDR POT", "LN&FAT"}, ""},
      {"18267", {"ENGLISH MUFFINS", "WHL-WHEAT", "TSTD"}, ""},  // not the plain toasted one
      {"14606", {"BRKFST", "RED SUGAR"}, ""},
      {"08469", {"RED SUGAR"}, ""},
      {"03215", {"BABYFD", "PRETZELS"}, ""},  // the meal screen shows no category
      {"43390", {"TURKEY", "SMOKED"}, ""},
      {"43391", {"TURKEY", "SMOKED", "SKN&BONE REMOVED"}, ""},  // SKN alone would say with skin
      {"10909", {"PORK,HAM"}, "--"},
      {"14375", {"TEA", "LOW CAL"}, ""},                       // saccharin, not sugar
      {"07262", {"TURKEY BREAST", "FAT-FREE", "SMOKED"}, ""},  // not RICH, a piece of a maker
      {"18538", {"HOME STYLE COOKIES", "RAISIN"}, "ARCHWAY HOME"},
      {"22940", {"W/ MEATBALLS"}, "SPAGHETTIOS,SPAGHETTIO'S"},
  };
  std::map<std::string, std::string> text;
  for (const ReportedFood& f : ReportedFoods()) text[f.id] = f.text;
  for (const Case& c : cases) {
    ASSERT_TRUE(text.count(c.id)) << c.id << " is not in the database";
    const std::string& t = text[c.id];
    for (std::string_view word : c.must)
      EXPECT_NE(t.find(word), std::string::npos) << c.id << " " << t;
    if (!c.mustNot.empty()) {
      EXPECT_EQ(t.find(c.mustNot), std::string::npos) << c.id << " " << t;
    }
  }
}

// Foods stand where users look first: peanuts with the nuts, orange juice with the beverages,
// butter with the fats, and there the plain butter before the light one.
TEST_F(Shipped, FoodsWhereUsersLook) {
  std::map<std::string, int> category;
  for (const ReportedFood& f : ReportedFoods()) category[f.id] = f.category;
  EXPECT_EQ(category["16087"], 5);   // peanuts
  EXPECT_EQ(category["16098"], 5);   // peanut butter
  EXPECT_EQ(category["09206"], 18);  // orange juice
  EXPECT_EQ(category["01001"], 19);  // butter
  long salted = 0, light = 0;
  for (long r = bounds.Begin(19); r < bounds.End(19); ++r) {
    if (Description(r).starts_with("BUTTER,SALTED ")) salted = r;
    if (Description(r).starts_with("BUTTER,LT,")) light = light ? light : r;
  }
  ASSERT_TRUE(salted && light);
  EXPECT_LT(salted, light);
}

// The report's figures: no look-alike texts, and the fat-free and reduced-calorie facts kept in
// at least 90 % of the texts whose source says them.
TEST_F(Shipped, ReportFindsNoLookAlikesAndFactsKept) {
  std::string report;
  ASSERT_TRUE(ReadWholeFile(kData / "fooddb-report.txt", report));
  EXPECT_NE(report.find("\n  none: every text reads as one food only\n"), std::string::npos);
  for (const char* fact : {"fat-free/nonfat", "reduced/low calorie"}) {
    const std::regex line(std::string("\n  ") + fact + R"( +(\d+); (\d+); \d+;)");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(report, m, line)) << fact;
    const long said = std::stol(m[1]), unshown = std::stol(m[2]);
    EXPECT_GE((said - unshown) * 10, said * 9) << fact << ": " << unshown << " of " << said;
  }
}

// Meats name their animal: a meal screen does not show the category.
TEST_F(Shipped, MeatsNameTheirAnimal) {
  const std::regex pork("PORK|HAM|BACON|CHOPS");
  for (const ReportedFood& f : ReportedFoods()) {
    if (f.category == 6) {
      EXPECT_NE(f.text.find("BEEF"), std::string::npos) << f.text;
    }
    if (f.category == 9) {
      EXPECT_TRUE(std::regex_search(f.text, pork)) << f.text;
    }
  }
}

// The foods whose 31 characters cannot hold a fact their group differs by next to a text no other
// food reads, nor one a reader takes for another (the report lists them, with every kind of fact):
// brands' "98% fat free" soups and snacks, condensed soups of a label (HEALTHY, LESS NA),
// fried chicken with its breading, the fryer-roaster turkeys.
constexpr const char* kKnownMisses[] = {"01235", "05198", "05200", "06209", "06214",
                                        "06218", "06219", "06513", "06988", "18651",
                                        "19704", "21469", "21471", "27034"};

// A food whose source says it is salted, unsalted, fat-free, reduced calorie or sugar, sprouted,
// condensed, lean and fat, lean only, with or without skin, or without the meat of a meal kit,
// where some food of its USDA group does not say so, shows that in its text: else it reads as
// that sibling.
TEST_F(Shipped, TextsKeepTheFactsTheirSiblingsDifferBy) {
  using import::FactKind;
  const FactKind checked[] = {
      FactKind::Salted,       FactKind::Unsalted, FactKind::FatFree,     FactKind::ReducedCalorie,
      FactKind::ReducedSugar, FactKind::Sprouted, FactKind::Condensed,   FactKind::LeanAndFat,
      FactKind::LeanOnly,     FactKind::WithSkin, FactKind::WithoutSkin, FactKind::NotIncluded};
  const std::vector<ReportedFood> foods = ReportedFoods();
  std::map<std::string, std::vector<std::vector<FactKind>>> groups;
  auto group = [](const ReportedFood& f) {
    return import::SiblingGroup(std::stoi(f.id.substr(0, 2)), f.source);
  };
  for (const ReportedFood& f : foods) groups[group(f)].push_back(import::FactsOf(f.source));
  size_t checkedFoods = 0;
  for (const ReportedFood& f : foods) {
    const auto telling = import::DistinguishingFacts(import::FactsOf(f.source), groups[group(f)]);
    const bool known =
        std::find(std::begin(kKnownMisses), std::end(kKnownMisses), f.id) != std::end(kKnownMisses);
    for (FactKind kind : checked) {
      if (std::find(telling.begin(), telling.end(), kind) == telling.end()) continue;
      ++checkedFoods;
      EXPECT_TRUE(known || import::ShowsFact(f.text, kind))
          << f.id << " " << f.text << " lacks " << import::FactName(kind) << " (" << f.source
          << ")";
    }
  }
  EXPECT_GT(checkedFoods, 1000u);
}

}  // namespace
}  // namespace fl
