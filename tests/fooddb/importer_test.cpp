// The importer on a small source of fifteen foods, given once as SR24 XML files and once as
// FoodData Central CSV files (tests/fooddb/fixtures/): both must give the same bytes.
#include <gtest/gtest.h>

#include "fooddb/category_map.h"
#include "fooddb/decimal_rounding.h"
#include "fooddb/fdc_csv_source.h"
#include "fooddb/food_import.h"
#include "fooddb/readability.h"
#include "fooddb/short_description.h"
#include "support/food_fixture.h"
#include "support/temp_folder.h"

namespace fl::import {
namespace {

const std::filesystem::path kFixtures =
    std::filesystem::path(FL_SOURCE_DIR) / "tests" / "fooddb" / "fixtures";

struct Expected {
  int category;
  const char* description;
  std::array<int32_t, kNutrientRows + 1> stored;  // display order 1..16
};

// In file order. Butter shows halves to even (protein 0.85 g -> 8, thiamine 0.005 mg -> 0);
// salt's sodium is clamped; the dehydrated carrots' vitamin A fits only the 32-bit field.
const Expected kExpected[] = {
    {1, "BUTTER,SALTED", {0, 717, 8, 1, 811, 0, 215, 643, 24, 2499, 0, 0, 3, 0, 24, 0, 24}},
    {2, "APPLES,RAW,W/ SKN", {0, 52, 0, 138, 0, 24, 0, 0, 0, 0, 5}},
    {3, "CARROTS,DEHYD", {0, 341, 0, 0, 0, 236, 0, 0, 0, 70000}},
    {3, "CARROTS,RAW", {0, 41, 0, 0, 0, 28, 0, 0, 0, 16706}},
    {3, "ZUCCHINI,BABY,RAW", {0, 21, 0, 0, 0, 0, 0, 0, 0, 485}},
    {6, "BRISKET,WHL,LN,0\" FAT,BRSD", {0, 217, 283}},
    {6, "BRISKET,WHL,LN,0\" FAT,CHOIC,RAW", {0, 155, 216}},
    {6, "BRISKET,WHL,LN,CHOIC,BRSD", {0, 225, 281}},
    {11, "FROG LEGS,RAW", {0, 73, 164}},
    {11, "SALMON,KING,CHINOOK,SMOKED", {0, 117, 183}},
    {17, "SNACKS,GRANOLA BAR,CHEWY,PEANUT", {0, 431, 0, 655}},
    {19, "OIL,CORN & CANOLA", {0, 884, 0, 0, 1000}},
    {20, "SALT,TABLE", {0, 0, 0, 0, 0, 0, 0, 32767, 8, 0, 0, 0, 0, 0, 24, 3, 0}},
    {21, "JUC,APPLE", {0, 47, 0, 0, 0, 0, 0, 0, 0, 0, 58}},
};

std::string ExpectedFoodFile() {
  std::string bytes;
  for (const Expected& e : kExpected) {
    FoodRecord food;
    SetDescription(food, e.description);
    for (int k = 1; k <= kNutrientRows; ++k) NutrientTable()[size_t(k)].store(food, e.stored[size_t(k)]);
    auto b = EncodeFoodRecord(food);
    bytes.append(b.begin(), b.end());
  }
  return bytes;
}

class Importer : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    const bool xml = std::string(GetParam()) == "sr24";
    IoStatus st = xml ? ReadSr24Folder(kFixtures / "sr24", source)
                      : ReadFdcCsvFolder(kFixtures / "fdc", source);
    ASSERT_TRUE(st) << st.message;
    result = ImportFoods(source);
    ASSERT_TRUE(WriteImport(out.path(), source, result, GetParam()));
  }
  SourceRead source;
  ImportResult result;
  test::TempFolder out;
};

TEST_P(Importer, FoodFileByteForByte) {
  EXPECT_EQ(source.foods.size(), 15u);  // the withdrawn and the branded food are not read
  std::string got = out.Read("FLFOOD.DAT");
  std::string want = ExpectedFoodFile();
  ASSERT_EQ(got.size(), want.size());
  for (size_t r = 0; r < want.size() / kFoodRecordLength; ++r)
    EXPECT_EQ(got.substr(r * 65, 65), want.substr(r * 65, 65)) << "record " << r + 1;
}

TEST_P(Importer, BoundsAndLetterIndex) {
  CategoryBounds b = LoadCategoryBounds(out.path());
  const long first[] = {0, 1, 2, 3, 6, 6, 6, 9, 9, 9, 9, 9, 11, 11, 11, 11, 11, 11, 12, 12, 13, 14, 15, 15};
  for (int c = 1; c <= 23; ++c) EXPECT_EQ(b.first[size_t(c)], first[c]) << c;

  auto letters = [&](int category) {
    FoodIndexRecord index = ReadFoodIndexRecord(out.path(), category + 1);
    std::string s;
    for (int i = 1; i <= 26; ++i) s += char('0' + index[size_t(i)]);
    return s;
  };
  // VEGETABLES: CARROTS 3 and 4, ZUCCHINI 5; SEAFOOD: FROG LEGS 9, SALMON 10.
  EXPECT_EQ(letters(3), "33355555555555555555555555");
  EXPECT_EQ(letters(11), "999999::::::::::::::::::::");
  EXPECT_EQ(letters(4), "66666666666666666666666666");  // empty: where its foods would start
}

TEST_P(Importer, ReportListsDropsAndClamps) {
  const std::string report = out.Read("fooddb-report.txt");
  // The numbers are NDB numbers in the XML, FoodData Central ids in the CSV files.
  EXPECT_NE(report.find("Apples, raw, with skin (Includes foods for USDA's Food Distribution "
                        "Program): reads the same as "),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("Salt, table: SODIUM                       mg 38758.0, stored 32767"),
            std::string::npos);
  EXPECT_NE(report.find("13 of 14 (92.86%)"), std::string::npos);
}

TEST_P(Importer, SameInputSameBytes) {
  test::TempFolder again;
  ASSERT_TRUE(WriteImport(again.path(), source, ImportFoods(source), GetParam()));
  for (const char* name : {"FLFOOD.DAT", "FL.HDR", "fooddb-report.txt"})
    EXPECT_EQ(again.Read(name), out.Read(name)) << name;
}

INSTANTIATE_TEST_SUITE_P(BothFormats, Importer, ::testing::Values("sr24", "fdc"));

TEST(DecimalRounding, HalvesToEvenOnTheDecimalText) {
  struct Case {
    const char* text;
    int scale;
    std::optional<int64_t> want;
  };
  const Case cases[] = {
      {"0.065", 100, 6},   {"0.075", 100, 8},   {"0.0751", 100, 8}, {"12.34", 10, 123},
      {"12.35", 10, 124},  {"12.25", 10, 122},  {"38758.0", 1, 38758}, {"0.0", 10, 0},
      {"-0.5", 1, 0},      {"-1.5", 1, -2},     {"1.25E2", 1, 125}, {"5e-1", 1, 0},
      {"0.0080", 100, 1},  {"717", 1, 717},     {"", 1, std::nullopt}, {"abc", 1, std::nullopt},
      {"1.2.3", 1, std::nullopt}, {"99999999999999999999", 1, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundScaled(c.text, c.scale), c.want) << c.text;
}

TEST(CategoryMap, SeriesAndKeywords) {
  struct Case {
    int series;
    const char* description;
    int want;
  };
  const Case cases[] = {
      {13, "Beef, chuck", 6},
      {23, "Beef, rib", 6},
      {36, "Restaurant, Chinese, fried rice", 16},
      {2, "Spices, basil, dried", 20},
      {35, "Fish, herring, Pacific, flesh, air-dried, packed in oil (Alaska Native)", 11},
      {35, "Oil, whale, bowhead (Alaska Native)", 19},
      {42, "Salad dressing, blue or roquefort cheese dressing, light", 19},
      {42, "Peanut butter, reduced sodium", 4},
      {25, "Snacks, potato chips, white, restructured, baked", 16},
      {43, "Eggplant, pickled", 3},
      {43, "Eggs, scrambled, frozen mixture", 1},
      {31, "CAMPBELL Soup Company, V8 Vegetable Juice, Low Sodium V8", 18},
      {27, "CAMPBELL Soup Company, PACE, Salsa Verde", 15},
      {99, "Something, unheard of", 16},
  };
  for (const Case& c : cases) EXPECT_EQ(CategoryOf(c.series, c.description), c.want) << c.description;
}

TEST(ShortDescriptions, AbbreviateDropCategoryWordsAndNeverCutAWord) {
  struct Case {
    const char* description;
    int category;
    const char* first;  // the preferred text
  };
  const Case cases[] = {
      {"Beef, chuck, arm pot roast, separable lean only, trimmed to 1/8\" fat, all grades, raw", 6,
       "CHUCK,ARM POT RST,LN,RAW"},  // with 1/8" FAT it would be 33 characters
      {"Pork, fresh, loin, whole, separable lean only, cooked, roasted", 9, "LOIN,WHL,LN,CKD,RSTD"},
      {"Cereals ready-to-eat, granola, homemade", 13, "GRANOLA,HOMEMADE"},
      {"Beans, snap, green, canned, regular pack, drained solids", 3,
       "BEANS,SNAP,GRN,CND,DRND SOL"},
      {"Beef", 6, "BEEF"},  // the category word stays when nothing else is left
      {"Spinach, frozen, chopped or leaf, cooked, boiled, drained, without salt", 3,
       "SPINACH,FRZ,BLD,DRND,W/O SALT"},
      {"Apples, raw, with skin (Includes foods for USDA's Food Distribution Program)", 2,
       "APPLES,RAW,W/ SKN"},
      // A maker's name goes before the food's own words.
      {"LOMA LINDA Tender Rounds with Gravy, canned, unprepared", 4,
       "TENDER ROUNDS W/ GRAVY,UNPREP"},
      {"APPLEBEE'S, 9 oz house sirloin steak", 16, "9 OZ HOUSE SIRLOIN STK"},
      // A part is cut at a natural boundary, never left on a fragment ("W/ DRY", "W/ CHOC"):
      // before W/, IN ...; or keeping the last words, which name the thing.
      {"Cake, cherry fudge with chocolate frosting", 12, "CAKE,CHERRY FUDGE"},
      {"Macaroni and cheese dinner with dry sauce mix, boxed, uncooked", 16,
       "MACARONI & CHS DINNER"},  // never "MACARONI,BOXED,UNCKD"
      {"CAMPBELL Soup Company, PREGO Pasta, Heart Smart- Ricotta Parmesan Italian Sauce, "
       "ready-to-serve", 15, "PREGO PASTA,ITALIAN SAU,RTS"},
      {"MORNINGSTAR FARMS Grillers Quarter Pound Veggie Burger, frozen, unprepared", 4,
       "QUARTER POUND VEGGIE BURGER"},
      // The part saying which one of its kind the food is stays; the kind is said once.
      {"Soup, HEALTHY CHOICE Chicken Noodle Soup, canned", 15, "SOUP,HEALTHY CHOIC CHICK NOODLE"},
      {"Soup, chicken vegetable, chunky, reduced fat, reduced sodium, ready-to-serve, single "
       "brand", 15, "SOUP,CHICK VEG,CHUNKY,RTS"},  // not ",SINGLE BRAND"
      {"Salad dressing, blue or roquefort cheese dressing, light", 19,
       "SALAD DRSNG,BLUE,LT"},  // not "SALAD DRSNG,LT"
      {"OSCAR MAYER, Braunschweiger Liver Sausage (sliced)", 7, "OSCAR MAYER,LIVER SAUSAGE"},
      // Words in brackets are asides, parts of their own; no bracket is left open.
      {"OSCAR MAYER, Wieners (pork, turkey)", 7, "OSCAR MAYER,WIENERS"},
      {"Pork, fresh, composite of trimmed retail cuts (leg, loin, and shoulder), separable lean "
       "only, cooked", 9, "COMP OF TRMD RTL CUTS,LN,CKD"},  // never "...,LOIN,CKD"
      // Never a maker's name alone: the food's words, or the category's where none are left.
      {"Cereals ready-to-eat, FAMILIA", 13, "CEREALS RTE,FAMILIA"},
      {"Candies, HERSHEY, KIT KAT BIG KAT Bar", 17, "CANDIES,KIT KAT BIG KAT BAR"},
      // Never a state or qualifier alone.
      {"Cereals ready-to-eat, KELLOGG'S FROSTED MINI-WHEATS Little Bites, chocolate", 13,
       "FRSTD MINI-WHEATS LITTLE BITES"},
      {"Cereals, MALT-O-MEAL, plain, dry", 13, "CEREALS,MALT-O-MEAL,PLAIN,DRY"},
      // The food's own parts before a trailing aside that is no state.
      {"APPLEBEE'S, chicken fingers, from kids' menu", 16, "APPLEBEE'S,CHICK FINGERS"},
      // A part that the next one begins with is said once.
      {"CAMPBELL Soup Company, SPAGHETTIOS, SpaghettiOs  A to Z's", 16, "SPAGHETTIOS A TO Z'S"},
  };
  for (const Case& c : cases) {
    auto got = ShortDescriptions(c.description, c.category);
    ASSERT_FALSE(got.empty()) << c.description;
    EXPECT_EQ(got.front(), c.first) << c.description;
    for (const std::string& text : got) {
      EXPECT_LE(text.size(), kDescriptionLength) << text;
      EXPECT_TRUE(NamesTheFood(text)) << text;
    }
  }
}

TEST(Readability, ConnectorsMakersAndStates) {
  struct Case {
    const char* text;
    bool endsOnConnector, onlyMakers, namesTheFood;
  };
  const Case cases[] = {
      {"MORNINGSTAR FARMS TOMATO &", true, false, false},
      {"CORNED BEEF & POTATOES IN", true, false, false},
      {"CAMPBELL'S RED & WHT -", true, false, false},
      {"PREGO PASTA,HEART SMART-", true, false, false},
      {"KELLOGG'S ALL-BRAN W/", true, false, false},
      {"SOY PROTEIN CONC,PRODUCED BY", true, false, false},
      {"MILK,CND,EVAP,W/ ADDED VIT A", false, false, true},
      {"APPLEBEE'S", false, true, false},
      {"KELLOGG,KELLOGG'S", false, true, false},
      {"MCDONALD'S", false, true, false},
      {"FRZ", false, false, false},
      {"CHOC", false, false, false},
      {"KRAFT,RAW", false, false, false},
      {"W/O SALT", false, false, false},
      {"TOFU", false, false, true},
      {"MCDONALD'S,BIG MAC", false, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EndsOnConnector(c.text), c.endsOnConnector) << c.text;
    EXPECT_EQ(OnlyMakerNames(c.text), c.onlyMakers) << c.text;
    EXPECT_EQ(NamesTheFood(c.text), c.namesTheFood) << c.text;
  }
}

TEST(Readability, PartsCutAtANaturalBoundary) {
  struct Case {
    const char* part;
    size_t room;
    const char* want;  // "" when no cut names a food
  };
  const Case cases[] = {
      {"MACARONI & CHS DINNER W/ DRY SAU MIX", 25, "MACARONI & CHS DINNER"},
      {"MACARONI & CHS DINNER W/ DRY SAU MIX", 40, "MACARONI & CHS DINNER W/ DRY SAU MIX"},
      {"EGGO LOWFAT BLUEBERRY NUTRI-GRAIN WAFFLES", 31, "BLUEBERRY NUTRI-GRAIN WAFFLES"},
      {"W/ BEANS & CHILI PEPPERS", 20, "W/ BEANS"},  // never "W/ BEANS & PEPPERS"
      {"BRN SUGAR & BACON FLAV BKD BEANS", 31, "BRN SUGAR"},
      {"POTASSIUM TYPE", 10, ""},  // "TYPE" names nothing
      {"W/ RICE CEREAL", 10, ""},
      {"25% LESS NA CRM OF MUSHROOM SOUP", 22, "CRM OF MUSHROOM SOUP"},
      {"SPAGHETTI & TOMATO & MEAT", 20, "SPAGHETTI & TOMATO"},
      {"WHL MILK & MARGARINE ADDED", 10, "WHL MILK"},  // not "ADDED", which names nothing
      {"HEALTHY CHOIC CHICK NOODLE SOUP", 26, "CHICK NOODLE SOUP"},  // not from inside a maker
      {"CONFECTIONER'S COATING", 8, ""},  // one word is only the kind of thing
      {"ANALYZED PRIOR TO JANUARY 2007", 20, ""},
      {"FRYER-ROASTERS", 8, ""},
      {"HIGHER FAT", 5, ""},
      {"SUGAR WAFERS W/ CRM FILLING", 10, ""},
      {"SUGAR WAFERS W/ CRM FILLING", 14, "SUGAR WAFERS"},
      {"KRAFT BREAKSTONE'S FREE FAT-FREE SOUR CRM", 24, "FAT-FREE SOUR CRM"},
  };
  // As the importer passes them: the words "KRAFT BREAKSTONE'S FREE Fat Free Sour Cream" writes in
  // capitals.
  const std::vector<std::string> names = {"KRAFT", "BREAKSTONE'S", "FREE"};
  for (const Case& c : cases) EXPECT_EQ(ShortenedPart(c.part, c.room, names), c.want) << c.part;
}

TEST(Readability, MakersNeverWrittenFindsMisspeltNames) {
  const std::vector<std::string> texts = {"MCDONALD'S,BIG MAC", "CEREALS RTE,KELLOGG'S CORN FLAKES"};
  std::vector<std::string_view> missing = MakersNeverWritten(texts);
  EXPECT_EQ(std::count(missing.begin(), missing.end(), "MCDONALD'S"), 0);
  EXPECT_EQ(std::count(missing.begin(), missing.end(), "KELLOGG'S"), 0);
  EXPECT_EQ(std::count(missing.begin(), missing.end(), "KELLOGG"), 1);  // a word, not a prefix
  EXPECT_EQ(std::count(missing.begin(), missing.end(), "BURGER KING"), 1);
}

// Truncated or damaged input is read as far as it goes, never crashed on.
TEST(ImporterRobustness, TruncatedInputs) {
  const std::string xml =
      "<food uid=\"01001\" name=\"Butter &amp; salt\"><nutrient amount=\"717.0\" name=\"Energy\"/>"
      "<nutrient amount=\"0.85\" name=\"Protein\"/></food>";
  for (size_t len = 0; len <= xml.size(); ++len) {
    SourceFood food;
    (void)ParseSr24Food(xml.substr(0, len), food);
  }
  SourceFood food;
  ASSERT_TRUE(ParseSr24Food(xml, food));
  EXPECT_EQ(food.description, "Butter & salt");
  EXPECT_EQ(food.series, 1);
  EXPECT_EQ(food.amount[2], "0.85");

  const std::string csv = "\"a\",\"b \"\"q\"\", c\"\r\n1,2\n\"open";
  for (size_t len = 0; len <= csv.size(); ++len) (void)ParseCsv(csv.substr(0, len));
  auto rows = ParseCsv(csv);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][1], "b \"q\", c");
  EXPECT_EQ(rows[1], (std::vector<std::string>{"1", "2"}));

  test::TempFolder empty;
  SourceRead read;
  EXPECT_FALSE(ReadSr24Folder(empty.path(), read));
  EXPECT_FALSE(ReadFdcCsvFolder(empty.path(), read));
}

}  // namespace
}  // namespace fl::import
