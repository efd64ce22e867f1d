// Finding a food by its words: the matching rules on single descriptions, the abbreviation table
// both ways, and the ranking of everyday foods on the shipped database.
#include "fooddb/food_search.h"

#include <gtest/gtest.h>

#include <sstream>

#include "fooddb/abbreviations.h"
#include "fooddb/food_record.h"
#include "storage/atomic_file.h"

namespace fl {
namespace {

const std::filesystem::path kData = std::filesystem::path(FL_SOURCE_DIR) / "data";

bool Finds(std::string_view typed, std::string_view description, int category = 1) {
  FoodQuery q = FoodQuery::Parse(typed);
  MatchRank rank;
  return q.ok() && MatchDescription(q, description, {category, false}, rank);
}

struct MatchCase {
  const char* typed;
  const char* description;
  bool found;
};

TEST(FoodSearch, MatchingRules) {
  const MatchCase cases[] = {
      {"milk", "MILK,WHL,3.25% MILKFAT", true},
      {"MiLk WhL", "MILK,WHL,3.25% MILKFAT", true},
      {"whole milk", "MILK,WHL,3.25% MILKFAT", true},
      {"who milk", "MILK,WHL,3.25% MILKFAT", true},       // the start of WHOLE is WHL too
      {"skim milk", "MILK,WHL,3.25% MILKFAT", false},     // every word must match
      {"ilk", "MILK,WHL,3.25% MILKFAT", false},           // by the beginning of a word only
      {"3.25%", "MILK,WHL,3.25% MILKFAT", true},
      {"banana", "BANANAS,RAW", true},
      {"bananas", "BANANA PUDDING", true},                // plural typed, singular stored
      {"cherries", "CHERRY PIE", true},
      {"potatoes", "POTATO SALAD", true},
      {"peas", "PEACHES,RAW", false},                     // a singular must be the whole word
      {"boiled", "EGG,WHL,CKD,HARD-BOILED", true},        // hyphens part words
      {"fat", "BEEF,RIB,LN&FAT,RAW", true},               // so does &
      {"and", "BEEF,RIB,LN&FAT,RAW", true},
      {"salt", "POTATOES,FRENCH FRIED,W/SALT", true},
      {"without salt", "POTATOES,FRENCH FRIED,WO/SALT", true},
      {"without salt", "BUTTER,W/O SALT", true},
      {"with salt", "BUTTER,W/O SALT", false},
      {"ready to eat", "CEREALS RTE,CORN BURSTS", true},  // a phrase of the table
      {"low fat", "MILK,LOFAT,FLUID", true},
      {"lofat", "YOGURT,LOW FAT", true},
      {"low fat", "CHS,COTTAGE,LOWFAT,1% MILKFAT", true},  // the source's own run-together word
      {"lofat", "CHS,COTTAGE,LOWFAT,1% MILKFAT", true},
      {"lowfat", "MILK,LOFAT,FLUID", true},
      {"lowfat", "YOGURT,LOW FAT", true},
      {"french fries", "POTATOES,FRIES,W/ SALT", true},  // users call them so
      {"french fries", "FRENCH FRIES", true},
      {"lt", "BUTTER,LT,STICK", true},
      {"light", "SALTED,LTD EDITION", false},             // a short brief form is whole
      {"user", "my user food", true},                     // the user's foods in small letters
  };
  for (const MatchCase& c : cases)
    EXPECT_EQ(Finds(c.typed, c.description), c.found) << c.typed << " / " << c.description;
}

// Every entry of the table is searchable both ways: the full word finds the brief form and the
// brief form finds the full word.
TEST(FoodSearch, AbbreviationTableBothWays) {
  int checked = 0;
  for (auto table : {import::WordAbbreviations(), import::TightAbbreviations(),
                     import::OtherSpellings()}) {
    for (const import::Abbreviation& a : table) {
      if (a.brief.empty() || a.brief == "&") continue;
      const std::string full(a.full), brief(a.brief);
      EXPECT_TRUE(Finds(full, "FOOD," + brief + ",RAW")) << full << " -> " << brief;
      EXPECT_TRUE(Finds(brief, "FOOD," + full + ",RAW")) << brief << " -> " << full;
      ++checked;
    }
  }
  EXPECT_GT(checked, 150);
  // The examples every user meets.
  const MatchCase named[] = {
      {"whole", "MILK,WHL", true},          {"cheese", "CHS,CHEDDAR", true},
      {"chicken", "CHICK,BREAST", true},    {"breast", "CHICK,BRST,RSTD", true},
      {"roasted", "CHICK,BRST,RSTD", true}, {"cooked", "RICE,WHT,CKD", true},
      {"boiled", "EGG,BLD", true},          {"juice", "ORANGE JUC,RAW", true},
      {"beverage", "CARB BEV,COLA", true},  {"ground", "BEEF,GRND", true},
      {"frozen", "PEAS,FRZ", true},         {"with", "MILK,W/ VIT D", true},
      {"without", "BUTTER,W/O SALT", true}, {"powder", "COCOA,PDR", true},
      {"sweetened", "TEA,SWTND", true},     {"chs", "CHEESE SAUCE", true},
  };
  for (const MatchCase& c : named)
    EXPECT_EQ(Finds(c.typed, c.description), c.found) << c.typed << " / " << c.description;
}

TEST(FoodSearch, WordsThatCannotBeSearched) {
  const std::string many = [] {
    std::string s;
    for (int i = 0; i < 10000; ++i) s += "milk ";
    return s;
  }();
  for (std::string_view typed : {std::string_view(""), std::string_view("  , - "),
                                 std::string_view("&"), std::string_view("caf\xc3\xa9"),
                                 std::string_view(many)}) {
    FoodQuery q = FoodQuery::Parse(typed);
    EXPECT_FALSE(q.ok()) << typed.substr(0, 20);
    EXPECT_FALSE(q.error().empty());
  }
  EXPECT_EQ(FoodQuery::Parse("  whole,  milk ").words(), "WHOLE MILK");
}

// The ranking rules one at a time: for the words typed, the first description comes before the
// second.
TEST(FoodSearch, RankedBefore) {
  struct Case {
    const char* typed;
    const char* better;
    const char* worse;
  };
  const Case cases[] = {
      // a reckoning aid is no food, whatever its words
      {"ground beef", "BEEF,GRND,95% LN,PATTY,BRLD", "BEEF,GRND BEEF CALCULATOR"},
      // a word said again does not make the run of matched words longer
      {"ground beef", "BEEF,GRND,80% LN,RAW", "BEEF,GRND BEEF SOUP,CND"},
      // a share and what it is a share of are one fact, as a hyphened word is one
      {"ground beef", "BEEF,GRND,80% LN,RAW", "BEEF,GRND,BULK/COARSE GRND,RAW"},
      {"ground beef", "BEEF,GRND,80% LN,RAW", "BEEF,GRND,PATTIES,FRZ"},
      {"milk", "MILK,WHL,3.25% MILKFAT", "MILK,FILLED,FLUID"},
      {"rice", "RICE,LONG-GRAIN,CKD", "RICE,WHT,SML,CKD"},
      // a stand-in comes after the food it stands in for
      {"bacon", "PORK,CURED,BACON,RAW", "BACON,MEATLESS"},
  };
  for (const Case& c : cases) {
    const FoodQuery q = FoodQuery::Parse(c.typed);
    MatchRank better, worse;
    ASSERT_TRUE(MatchDescription(q, c.better, {6, false}, better)) << c.typed << " / " << c.better;
    ASSERT_TRUE(MatchDescription(q, c.worse, {6, false}, worse)) << c.typed << " / " << c.worse;
    EXPECT_LT(better, worse) << c.typed << ": " << c.better << " before " << c.worse;
  }
}

// The ranking on the shipped database: each everyday food as a user would type it, and the food
// it must put first (within 1) or among the first three.
struct RankCase {
  const char* typed;
  const char* expected;
  size_t within;
};

class ShippedRanking : public ::testing::Test {
 protected:
  void SetUp() override {
    bounds_ = LoadCategoryBounds(kData);
    ASSERT_TRUE(ReadWholeFile(kData / kFoodFileName, bytes_));
  }
  std::string Description(long record) const {
    std::string d = bytes_.substr(size_t(record - 1) * kFoodRecordLength, kDescriptionLength);
    return d.substr(0, d.find_last_not_of(' ') + 1);
  }
  std::string Top(const std::vector<FoodMatch>& found, size_t n) const {
    std::ostringstream out;
    for (size_t i = 0; i < found.size() && i < n; ++i)
      out << "\n  " << i + 1 << ". " << Description(found[i].record);
    return out.str();
  }
  CategoryBounds bounds_;
  std::string bytes_;
};

// Text cut into blank-separated words as the search cuts it, with a blank at each end, so that a
// run of words is found by a plain find: " W/ SALT " in "BUTTER,W/SALT".
std::string SpacedWords(std::string_view text) {
  std::string out = " ";
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ',' || c == '-' || c == '(' || c == ')' || c == ' ') {
      out += ' ';
    } else if (c == '&') {
      out += " & ";
    } else {
      out += c;
      if (c == '/' && (out.ends_with(" W/") || out.ends_with(" WO/"))) out += ' ';
    }
  }
  return out + ' ';
}

// Every spelling the shipped descriptions use is found both ways: where a description writes an
// entry's brief form, typing its full form finds that description; where one writes the full
// form, typing the brief form finds it.
TEST_F(ShippedRanking, EverySpellingWrittenIsSearchableBothWays) {
  std::vector<std::string> spaced;
  for (long r = 1; r * long(kFoodRecordLength) <= long(bytes_.size()); ++r)
    spaced.push_back(SpacedWords(Description(r)));
  auto writtenIn = [&](std::string_view form) -> long {
    std::string words = SpacedWords(form);
    words = words.substr(0, words.find_last_not_of(' ') + 1) + ' ';
    for (size_t i = 0; i < spaced.size(); ++i)
      if (spaced[i].find(words) != std::string::npos) return long(i) + 1;
    return 0;
  };
  int written = 0;
  for (auto table : {import::WordAbbreviations(), import::TightAbbreviations(),
                     import::PhraseAbbreviations(), import::OtherSpellings()}) {
    for (const import::Abbreviation& a : table) {
      if (a.brief.empty() || a.brief == "&" || a.brief == a.full) continue;
      for (auto [typed, shown] : {std::pair{a.full, a.brief}, std::pair{a.brief, a.full}}) {
        const long record = writtenIn(shown);
        if (record == 0) continue;
        ++written;
        const std::string description = Description(record);
        EXPECT_TRUE(Finds(typed, description, 6)) << typed << " -> " << description;
      }
    }
  }
  EXPECT_GT(written, 150);
  // A phrase the source writes run together ("LOWFAT") is found by the phrase typed.
  for (const import::Abbreviation& a : import::PhraseAbbreviations()) {
    for (std::string_view phrase : {a.full, a.brief}) {
      std::string joined;
      for (char c : phrase)
        if (c != ' ' && c != '-') joined += c;
      const long record = joined.size() < phrase.size() ? writtenIn(joined) : 0;
      if (record != 0) {
        EXPECT_TRUE(Finds(phrase, Description(record), 6)) << phrase << " -> " << Description(record);
      }
    }
  }
}

TEST_F(ShippedRanking, EverydayFoodsComeFirst) {
  const RankCase cases[] = {
      {"whole milk", "MILK,WHL,3.25% MILKFAT", 1},
      {"milk", "MILK,WHL,3.25% MILKFAT", 3},
      {"banana", "BANANAS,RAW", 1},
      {"cheddar", "CHS,CHEDDAR", 1},
      {"cheddar cheese", "CHS,CHEDDAR", 1},
      {"white rice cooked", "RICE,WHT,REG,CKD,UNENR,W/O SALT", 3},
      {"chicken breast roasted", "CHICK,BREAST,MEAT ONLY,RSTD", 3},
      {"ground beef", "BEEF,GRND,80% LN,RAW", 3},
      {"orange juice", "ORANGE JUC,RAW", 3},
      {"coffee brewed", "COFFEE,BREWED,PREP W/ TAP H2O", 3},
      {"egg", "EGG,WHL,RAW,FRSH", 1},
      {"butter", "BUTTER,SALTED", 3},
      {"beer", "ALCOHOLIC BEV,BEER,REG,ALL", 3},
      {"ham sliced", "HAM,SLICED,REG,APPROX 11% FAT", 1},
      {"french fries", "FRENCH FRIES", 1},
      {"french fries frozen", "POTATOES,FRIES,W/ SALT,FRZ", 3},
      {"french fried potatoes", "POTATOES,FRIES,W/ SALT", 1},  // frozen, oven-heated
      {"fries", "POTATOES,FRIES,W/ SALT", 1},
      {"corn flakes", "RALSTON CORN FLAKES", 3},
      {"pork bacon", "PORK,CURED,BACON,RAW", 3},
      {"tuna canned water", "TUNA,LT,CND IN H2O,DRND SOL", 1},
      {"peanut butter", "PEANUT BUTTER,SMOOTH", 3},
      {"strawberries", "STRAWBERRIES,RAW", 1},
      {"almonds", "ALMONDS", 1},
      {"honey", "HONEY", 1},
      {"catsup", "CATSUP", 1},
      {"hamburger", "HAMBURGER", 1},
      {"chocolate chip cookies", "COOKIES,CHOC CHIP,REG,ENR", 3},
      {"lettuce iceberg", "LETTUCE,ICEBERG,RAW", 1},
      {"carrots", "CARROTS,RAW", 3},
      {"broccoli", "BROCCOLI,RAW", 3},
      {"oranges", "ORANGES,RAW,ALL COMM VARIETIES", 3},
      {"avocado", "AVOCADOS,RAW,ALL COMM VARIETIES", 1},
      {"peanuts", "PEANUTS,RAW", 3},
      {"white bread", "BREAD,WHT,COMMLY PREP,TSTD", 3},
      {"apple", "APPLES,RAW,W/ SKN", 1},
      {"spaghetti cooked", "SPAGHETTI,CKD,ENR,W/O SALT", 3},
      {"granulated sugar", "SUGARS,GRANULATED", 1},
      {"black tea", "TEA,BLACK,BREWED,PREP", 1},
      {"cola", "CARBONATED BEV,COLA", 1},
  };
  for (const RankCase& c : cases) {
    std::vector<FoodMatch> found = FindFoods(FoodQuery::Parse(c.typed), bytes_, bounds_);
    size_t place = 0;
    while (place < found.size() && Description(found[place].record) != c.expected) ++place;
    EXPECT_LT(place, c.within) << c.typed << " should put " << c.expected << " within "
                               << c.within << "; found " << found.size() << ":" << Top(found, 5);
  }
}

}  // namespace
}  // namespace fl
