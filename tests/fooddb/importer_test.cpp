// The importer on a small source of fifteen foods, given once as SR24 XML files and once as
// FoodData Central CSV files (tests/fooddb/fixtures/): both must give the same bytes.
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "fooddb/abbreviations.h"
#include "fooddb/category_map.h"
#include "fooddb/decimal_rounding.h"
#include "fooddb/fdc_csv_source.h"
#include "fooddb/food_facts.h"
#include "fooddb/food_import.h"
#include "fooddb/list_order.h"
#include "fooddb/readability.h"
#include "fooddb/short_description.h"
#include "storage/atomic_file.h"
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

// In file order (butter with the fats). Butter shows halves to even (protein 0.85 g -> 8, thiamine
// 0.005 mg -> 0); salt's sodium is clamped; the dehydrated carrots' vitamin A fits only the 32-bit
// field; the baby food's juice says it is one.
const Expected kExpected[] = {
    {2, "APPLES,RAW,W/ SKN", {0, 52, 0, 138, 0, 24, 0, 0, 0, 0, 5}},
    {3, "CARROTS,DEHYD", {0, 341, 0, 0, 0, 236, 0, 0, 0, 70000}},
    {3, "CARROTS,RAW", {0, 41, 0, 0, 0, 28, 0, 0, 0, 16706}},
    {3, "ZUCCHINI,BABY,RAW", {0, 21, 0, 0, 0, 0, 0, 0, 0, 485}},
    {6, "BEEF,BRISKET,WHL,LN,0\" FAT,BRSD", {0, 217, 283}},
    {6, "BEEF,BRISKET,WHL,LN,0\" FAT,RAW", {0, 155, 216}},
    {6, "BEEF,BRISKET,WHL,LN,CHOIC,BRSD", {0, 225, 281}},
    {11, "FROG LEGS,RAW", {0, 73, 164}},
    {11, "SALMON,KING,CHINOOK,SMOKED", {0, 117, 183}},
    {17, "GRANOLA BAR,CHEWY,PEANUT", {0, 431, 0, 655}},
    {19, "BUTTER,SALTED", {0, 717, 8, 1, 811, 0, 215, 643, 24, 2499, 0, 0, 3, 0, 24, 0, 24}},
    {19, "OIL,CORN & CANOLA", {0, 884, 0, 0, 1000}},
    {20, "SALT,TABLE", {0, 0, 0, 0, 0, 0, 0, 32767, 8, 0, 0, 0, 0, 0, 24, 3, 0}},
    {21, "BABYFD,JUC,APPLE", {0, 47, 0, 0, 0, 0, 0, 0, 0, 0, 58}},
};

std::string ExpectedFoodFile() {
  std::string bytes;
  for (const Expected& e : kExpected) {
    FoodRecord food;
    SetDescription(food, e.description);
    for (int k = 1; k <= kNutrientRows; ++k)
      NutrientTable()[size_t(k)].store(food, e.stored[size_t(k)]);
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
  const long first[] = {0,  1,  1,  2,  5,  5,  5,  8,  8,  8,  8,  8,
                        10, 10, 10, 10, 10, 10, 11, 11, 13, 14, 15, 15};
  for (int c = 1; c <= 23; ++c) EXPECT_EQ(b.first[size_t(c)], first[c]) << c;

  auto letters = [&](int category) {
    FoodIndexRecord index = ReadFoodIndexRecord(out.path(), category + 1);
    std::string s;
    for (int i = 1; i <= 26; ++i) s += char('0' + index[size_t(i)]);
    return s;
  };
  // VEGETABLES: CARROTS 2 and 3, ZUCCHINI 4; SEAFOOD: FROG LEGS 8, SALMON 9.
  EXPECT_EQ(letters(3), "22244444444444444444444444");
  EXPECT_EQ(letters(11), "88888899999999999999999999");
  EXPECT_EQ(letters(4), "55555555555555555555555555");  // empty: where its foods would start
}

TEST_P(Importer, ReportListsDropsAndClamps) {
  const std::string report = out.Read("fooddb-report.txt");
  // The numbers are NDB numbers in the XML, FoodData Central ids in the CSV files.
  EXPECT_NE(report.find("Apples, raw, with skin (Includes foods for USDA's Food Distribution "
                        "Program): same values as "),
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
      {"0.065", 100, 6},
      {"0.075", 100, 8},
      {"0.0751", 100, 8},
      {"12.34", 10, 123},
      {"12.35", 10, 124},
      {"12.25", 10, 122},
      {"38758.0", 1, 38758},
      {"0.0", 10, 0},
      {"-0.5", 1, 0},
      {"-1.5", 1, -2},
      {"1.25E2", 1, 125},
      {"5e-1", 1, 0},
      {"0.0080", 100, 1},
      {"717", 1, 717},
      {"", 1, std::nullopt},
      {"abc", 1, std::nullopt},
      {"1.2.3", 1, std::nullopt},
      {"99999999999999999999", 1, std::nullopt},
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
      // Where users look: peanuts with the nuts, fruit juices with the beverages, butter with the
      // fats.
      {42, "Peanut butter, reduced sodium", 5},
      {16, "Peanuts, all types, raw", 5},
      {16, "USDA Commodity, Peanut Butter, smooth", 5},
      {16, "Beans, kidney, all types, mature seeds, raw", 4},
      {9, "Orange juice, raw", 18},
      {9, "Oranges, raw, navels", 2},
      {1, "Butter, salted", 19},
      {1, "Buttermilk, fluid, cultured", 1},
      // A maker's soup bowls are soups, whatever their soup is called.
      {27,
       "CAMPBELL Soup Company, CAMPBELL'S SELECT Microwaveable Bowls, HEALTHY REQUEST Mexican "
       "Style Tortilla",
       15},
      {25, "Snacks, potato chips, white, restructured, baked", 16},
      {43, "Eggplant, pickled", 3},
      {43, "Eggs, scrambled, frozen mixture", 1},
      {31, "CAMPBELL Soup Company, V8 Vegetable Juice, Low Sodium V8", 18},
      {27, "CAMPBELL Soup Company, PACE, Salsa Verde", 15},
      {99, "Something, unheard of", 16},
      // Sweet baked goods go with the desserts; snacks are salty (fast foods) unless sweet.
      {18, "Cookies, chocolate chip, commercially prepared, regular", 17},
      {18, "Doughnuts, cake-type, plain, sugared or glazed", 17},
      {18, "Pie crust, standard-type, frozen, ready-to-bake, enriched", 17},
      {18, "Danish pastry, cheese", 17},
      {18, "Bread, white, commercially prepared", 12},
      {18, "Pancakes, plain, prepared from recipe", 12},
      {19, "Snacks, potato chips, plain, salted", 16},
      {19, "Snacks, pretzels, hard, plain, salted", 16},
      {19, "Snacks, granola bars, hard, plain", 17},
      {19, "Snacks, popcorn, caramel-coated, with peanuts", 17},
      // A butter or an oil named after the food's first part never makes it a fat.
      {25,
       "Snacks, popcorn, microwave, regular (butter) flavor, made with partially hydrogenated "
       "oil",
       16},
      {25, "Popcorn, microwave, regular (butter) flavor, made with palm oil", 16},
      {25, "Tortilla chips, yellow, plain, salted", 16},
      {42, "Oil, corn and canola", 19},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CategoryOf(c.series, c.description), c.want) << c.description;
}

TEST(ShortDescriptions, AbbreviateDropCategoryWordsAndNeverCutAWord) {
  struct Case {
    const char* description;
    int category;
    const char* first;  // the preferred text
  };
  const Case cases[] = {
      {"Beef, chuck, arm pot roast, separable lean only, trimmed to 1/8\" fat, all grades, raw", 6,
       "BEEF,CHUCK,ARM POT RST,LN,RAW"},  // with 1/8" FAT it would be 38 characters
      {"Pork, fresh, loin, whole, separable lean only, cooked, roasted", 9,
       "PORK,LOIN,WHL,LN,CKD,RSTD"},  // a meat names its animal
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
      {"APPLEBEE'S, 9 oz house sirloin steak", 16, "HOUSE SIRLOIN STK,9 OZ"},  // a letter first
      // A part is cut at a natural boundary, never left on a fragment ("W/ DRY", "W/ CHOC"):
      // before W/, IN ...; or keeping the last words, which name the thing.
      {"Cake, cherry fudge with chocolate frosting", 12, "CAKE,CHERRY FUDGE"},
      {"Macaroni and cheese dinner with dry sauce mix, boxed, uncooked", 16,
       "MACARONI & CHS DINNER"},  // never "MACARONI,BOXED,UNCKD"
      {"CAMPBELL Soup Company, PREGO Pasta, Heart Smart- Ricotta Parmesan Italian Sauce, "
       "ready-to-serve",
       15, "PREGO PASTA,ITALIAN SAU,RTS"},
      {"MORNINGSTAR FARMS Grillers Quarter Pound Veggie Burger, frozen, unprepared", 4,
       "QUARTER POUND VEGGIE BURGER"},
      // The part saying which one of its kind the food is stays; the kind is said once.
      {"Soup, HEALTHY CHOICE Chicken Noodle Soup, canned", 15, "SOUP,HEALTHY CHOIC CHICK NOODLE"},
      {"Soup, chicken vegetable, chunky, reduced fat, reduced sodium, ready-to-serve, single "
       "brand",
       15, "SOUP,CHICK VEG,CHUNKY,RTS"},  // not ",SINGLE BRAND"
      {"Salad dressing, blue or roquefort cheese dressing, light", 19,
       "SALAD DRSNG,BLUE,LT"},  // not "SALAD DRSNG,LT"
      {"OSCAR MAYER, Braunschweiger Liver Sausage (sliced)", 7, "OSCAR MAYER,LIVER SAUSAGE"},
      // Words in brackets are asides, parts of their own; no bracket is left open.
      {"OSCAR MAYER, Wieners (pork, turkey)", 7, "OSCAR MAYER,WIENERS"},
      {"Pork, fresh, composite of trimmed retail cuts (leg, loin, and shoulder), separable lean "
       "only, cooked",
       9, "PORK,COMP OF TRMD RTL CUTS,CKD"},  // never "...,LOIN,CKD"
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
      // What a food is made with is what it is with; a special diet's food says it in one word.
      {"Pasta, homemade, made without egg, cooked", 14, "PASTA,HOMEMADE,W/O EGG,CKD"},
      {"Pancakes, special dietary, dry mix", 12, "PANCAKES,DIETARY,DRY MIX"},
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
      {"PEANUT BUTTER SNDWCH", 13, ""},  // never "BUTTER SNDWCH"
      {"ICE CRM SNDWCH", 10, ""},        // never "CRM SNDWCH"
  };
  // As the importer passes them: the words "KRAFT BREAKSTONE'S FREE Fat Free Sour Cream" writes in
  // capitals.
  const std::vector<std::string> names = {"KRAFT", "BREAKSTONE'S", "FREE"};
  for (const Case& c : cases) EXPECT_EQ(ShortenedPart(c.part, c.room, names), c.want) << c.part;
}

// Texts a reader takes for one another: blanks, punctuation, plurals and the variant spellings
// set aside; the words themselves still count.
TEST(LookAlikeKey, VariantsBlanksAndPluralsReadAsOne) {
  struct Case {
    const char* a;
    const char* b;
    bool alike;
  };
  const Case cases[] = {
      {"CHICK,BRLR,MEAT ONLY,RSTD", "CHICK,BROILER,MEAT ONLY,RSTD", true},
      {"HAMBURGER,SINGLE,W/ CONDIMENTS", "HAMBURGER,SINGLE,W/CONDIMENTS", true},
      {"MXD NUTS,OIL RSTD,W/O SALT", "MXD NUTS,OIL RSTD,WO/SALT", true},
      {"POTATOES,FRENCH FRIED", "POTATO,FRENCH FRIED", true},
      {"BEANS,KIDNEY,SPRTD,RAW", "BEAN,KIDNEY,SPROUTED,RAW", true},
      {"CARB BEV,COLA", "CARBONATED BEV,COLA", true},
      {"VEG SOUP,COND,RED & WHT", "VEG SOUP,COND,RED&WHT", true},
      {"BERRIES,MXD", "BERRY,MXD", true},
      {"MXD NUTS,W/ SALT", "MXD NUTS,W/O SALT", false},
      {"CHICK,DARK MEAT,RSTD", "CHICK,MEAT,RSTD", false},
      {"GRASS,RAW", "GRAS,RAW", false},  // a double S is no plural
  };
  for (const Case& c : cases)
    EXPECT_EQ(LookAlikeKey(c.a) == LookAlikeKey(c.b), c.alike) << c.a << " / " << c.b;
}

// Within a letter the list goes by name, the plain food before its lighter versions.
TEST(ListOrder, PlainFoodBeforeItsLighterVersions) {
  const char* const inOrder[] = {
      "APPLES,RAW",
      "BUTTER",
      "BUTTER,SALTED",
      "BUTTER,W/O SALT",
      "BUTTER,LT,STICK,W/ SALT",
      "BUTTER OIL,ANHYDROUS",
      "MILK,WHL,3.25% MILKFAT",
      "MILK,LOFAT,FLUID",
      "MILK,NONFAT,FLUID",
  };
  for (size_t i = 1; i < std::size(inOrder); ++i)
    EXPECT_LT(ListOrderKey(inOrder[i - 1]), ListOrderKey(inOrder[i])) << inOrder[i];
  EXPECT_EQ(ListOrderKey("BUTTER,SALTED      "), ListOrderKey("BUTTER,SALTED"));  // as stored
}

TEST(Readability, MakersNeverWrittenFindsMisspeltNames) {
  const std::vector<std::string> texts = {"MCDONALD'S,BIG MAC",
                                          "CEREALS RTE,KELLOGG'S CORN FLAKES"};
  std::vector<std::string_view> missing = MakersNeverWritten(texts);
  EXPECT_EQ(std::count(missing.begin(), missing.end(), "MCDONALD'S"), 0);
  EXPECT_EQ(std::count(missing.begin(), missing.end(), "KELLOGG'S"), 0);
  EXPECT_EQ(std::count(missing.begin(), missing.end(), "KELLOGG"), 1);  // a word, not a prefix
  EXPECT_EQ(std::count(missing.begin(), missing.end(), "BURGER KING"), 1);
}

// The descriptions a new user misread, each imported among the siblings it was confused with:
// every food of the table gets the text it must, or keeps the fact its siblings differ by.
class DescriptionRules : public ::testing::Test {
 protected:
  struct Food {
    const char* id;
    const char* description;
  };
  static constexpr Food kFoods[] = {
      {"12586", "Nuts, cashew nuts, oil roasted, with salt added"},
      {"12587", "Nuts, cashew nuts, oil roasted, without salt added"},
      {"04635", "Salad dressing, thousand island dressing, fat-free"},
      {"04017", "Salad dressing, thousand island, commercial, regular"},
      {"04636", "Salad dressing, french dressing, fat-free"},
      {"19437", "Snacks, potato chips, fat free, salted"},
      {"19411", "Snacks, potato chips, plain, salted"},
      {"19811", "Snacks, potato chips, plain, unsalted"},
      {"14013", "Alcoholic beverage, beer, light, MICHELOB ULTRA"},
      {"14003", "Alcoholic beverage, beer, regular, all"},
      {"14203", "Coffee, instant, regular, powder, half the caffeine"},
      {"14215", "Coffee, instant, regular, prepared with water"},
      {"05060", "Chicken, broilers or fryers, breast, meat and skin, cooked, roasted"},
      {"05009", "Chicken, broilers or fryers, meat and skin, cooked, roasted"},
      {"05013", "Chicken, broilers or fryers, meat only, cooked, roasted"},
      {"05057", "Chicken, broilers or fryers, breast, meat and skin, raw"},
      {"22945",
       "CAMPBELL Soup Company, SUPPER BAKES MEAL KITS, Garlic Chicken with pasta (chicken "
       "not included)"},
      {"22944",
       "CAMPBELL Soup Company, SUPPER BAKES MEAL KITS, Creamy Stroganoff Sauce with pasta"},
      {"21444", "POPEYES, Fried Chicken, Mild, Skin and Breading"},
      {"21456", "POPEYES, Fried Chicken, Mild, Breast, meat and skin with breading"},
      {"21458", "POPEYES, Fried Chicken, Mild, Thigh, meat and skin with breading"},
      {"21418", "POPEYES, Spicy Chicken Strips, analyzed 2006"},
      {"21415", "POPEYES, Biscuit"},
      {"03867", "Infant formula, NESTLE, GOOD START SOY, with ARA and DHA, powder"},
      {"03868", "Infant formula, NESTLE, GOOD START SOY, with ARA and DHA, ready-to-feed"},
      {"11029", "Beans, kidney, mature seeds, sprouted, raw"},
      {"16027", "Beans, kidney, all types, mature seeds, raw"},
      {"13364",
       "Beef, chuck, arm pot roast, separable lean and fat, trimmed to 1/8\" fat, all "
       "grades, raw"},
      {"13365",
       "Beef, chuck, arm pot roast, separable lean only, trimmed to 1/8\" fat, all grades, "
       "raw"},
      {"13366",
       "Beef, chuck, arm pot roast, separable lean and fat, trimmed to 1/8\" fat, all "
       "grades, cooked, braised"},
      {"13357",
       "Beef, chuck, blade roast, separable lean and fat, trimmed to 1/8\" fat, all grades, "
       "raw"},
      {"13358",
       "Beef, rib, whole (ribs 6-12), separable lean and fat, trimmed to 1/8\" fat, all "
       "grades, raw"},
      {"10017", "Pork, fresh, loin, whole, separable lean only, cooked, roasted"},
      {"06172", "Soup, tomato, canned, condensed"},
      {"06359", "Soup, tomato, canned, prepared with equal volume water"},
      {"19175", "Gelatin desserts, dry mix, reduced calorie, with aspartame"},
      {"19172", "Gelatin desserts, dry mix"},
      {"21288", "PIZZA HUT 12\" Cheese Pizza, Hand-Tossed Crust"},
      {"06214",
       "CAMPBELL Soup Company, CAMPBELL'S Red and White, 25% Less Sodium Cream of Mushroom "
       "Soup, condensed"},
      {"19186", "Desserts, apple crisp, prepared-from-recipe"},
      {"03144", "Babyfood, fruit, applesauce and cherries, strained"},
      {"03145", "Babyfood, fruit, applesauce and cherries, strained"},
      // A meat's cut keeps its first words: chuck eye is not rib eye.
      {"23140",
       "Beef, chuck eye steak, boneless, separable lean and fat, trimmed to 0\" fat, all grades, "
       "cooked, grilled"},
      {"23100",
       "Beef, rib eye steak, boneless, lip-on, separable lean only, trimmed to 1/8\" fat, all "
       "grades, cooked, grilled"},
      {"23086",
       "Beef, chuck, mock tender steak, boneless, separable lean only, trimmed to 0\" fat, all "
       "grades, cooked, braised"},
      {"23002",
       "Beef, short loin, porterhouse steak, separable lean and fat, trimmed to 1/8\" fat, all "
       "grades, cooked, broiled"},
      {"22959", "Macaroni and cheese dinner with dry sauce mix, boxed, uncooked"},
      {"22960",
       "Macaroni and cheese dinner with dry sauce mix, boxed, prepared with 2% milk and 60% "
       "vegetable oil spread"},
      // Long names of products, once dropped.
      {"01196", "KRAFT BREYERS LIGHT N' LIVELY Lowfat Strawberry Yogurt (1% Milkfat)"},
      {"06349",
       "CAMPBELL Soup Company, CAMPBELL'S Red and White, DORA THE EXPLORER Kidshapes Soup, "
       "condensed"},
      {"08621",
       "Cereals ready-to-eat, KELLOGG's FROSTED MINI-WHEATS Touch of Fruit in the Middle Mixed "
       "Berry"},
      {"21285", "PAPA JOHN'S 14\" The Works Pizza, Original Crust"},
      {"16583", "GARDENBURGER, Homestyle Classic Veggie Burger"},
      {"16584", "GARDENBURGER, Savory Portabella Veggie Burger"},
      {"16586", "GARDENBURGER, Veggie Medley Burger"},
      // No sugar added, and the flavour, among the brand's light ice creams.
      {"19878", "Ice creams, BREYERS, All Natural Light Vanilla Chocolate Strawberry"},
      {"19881", "Ice creams, BREYERS, No Sugar Added, French Vanilla"},
      {"19882", "Ice creams, BREYERS, No Sugar Added, Vanilla"},
      {"19884", "Ice creams, BREYERS, No Sugar Added, Vanilla Chocolate Strawberry"},
      {"01243", "Fat free ice cream, no sugar added, flavors other than chocolate"},
      // Cereals named by their product, whose flavour names another food.
      {"08616", "Cereals ready-to-eat, KELLOGG's FROSTED MINI-WHEATS Bite Size Cinnamon Streusel"},
      {"08617", "Cereals ready-to-eat, KELLOGG's FROSTED MINI-WHEATS Bite Size Blueberry Muffin"},
      {"18566", "Artificial Blueberry Muffin Mix, dry"},
      {"08481", "Cereals ready-to-eat, Malt-O-Meal Honey Graham Squares"},
      {"08037", "Cereals ready-to-eat, granola, homemade"},
      {"14648", "Fruit juice drink, greater than 3% fruit juice, high vitamin C and added thiamin"},
  };

  void SetUp() override {
    int calories = 1;
    for (const Food& f : kFoods) {
      SourceFood food;
      food.id = f.id;
      food.series = std::stoi(std::string(f.id).substr(0, 2));
      food.description = f.description;
      // The babyfood twins share their values: a true duplicate. Every other food differs.
      food.amount[1] = std::to_string(food.id == "03145" ? calories - 1 : calories++);
      source.foods.push_back(food);
    }
    result = ImportFoods(source);
  }
  // The kept text of a food; empty when it was dropped.
  std::string Text(std::string_view id) const {
    for (const ImportedFood& f : result.kept)
      if (f.source->id == id) {
        std::string text = DescriptionText(f.record);
        return text.substr(0, text.find_last_not_of(' ') + 1);
      }
    return {};
  }
  SourceRead source;
  ImportResult result;
};

TEST_F(DescriptionRules, TextsOfTheFoodsUsersMisread) {
  struct Case {
    const char* id;
    const char* text;
  };
  const Case cases[] = {
      {"12586", "CASHEW NUTS,OIL RSTD,W/ SALT"},
      {"12587", "CASHEW NUTS,OIL RSTD,W/O SALT"},
      {"19437", "POTATO CHIPS,FAT-FREE,SALTED"},
      {"05060", "CHICK,BREAST,MEAT&SKN,RSTD"},  // the cut before BROILER, which all share
      {"11029", "BEANS,KIDNEY,SPROUTED,RAW"},
      {"13364", "BEEF,ARM POT RST,LN&FAT,RAW"},  // the cut before CHUCK, which most share
      {"13365", "BEEF,CHUCK,ARM POT RST,LN,RAW"},
      {"10017", "PORK,LOIN,WHL,LN,RSTD"},             // CKD says nothing before RSTD
      {"21288", "CHS PIZZA,12\",HAND-TOSSED CRUST"},  // the size after the name: a letter first
      {"23140", "BEEF,CHUCK EYE STK,LN&FAT,GRLD"},    // never "EYE STK", which reads as rib eye
      {"23100", "BEEF,RIB EYE STK,LIP-ON,LN,GRLD"},
      {"23086", "BEEF,MOCK TENDER STK,LN,BRSD"},  // never "TENDER STK"
      {"23002", "BEEF,SHORT LOIN,LN&FAT,BRLD"},
      {"22959", "MACARONI & CHS DINNER,DRY,BOXED"},  // the fact its name holds, the food named
      {"22960", "MACARONI & CHS DINNER,PREP"},       // never "MACARONI", the first item alone
      {"01196", "LOWFAT STRAWBERRY YOGURT"},
      {"06349", "KIDSHAPES SOUP"},
      {"08621", "FRSTD MINI-WHEATS MXD BERRY"},  // the product's name and the flavor
      {"21285", "THE WORKS PIZZA,14\",ORIG CRUST"},
      {"16583", "GARDENBURGER,VEGGIE BURGER"},
      {"16584", "SAVORY PORTABELLA VEGGIE BURGER"},  // without the brand, still a veggie burger
      {"16586", "VEGGIE MEDLEY BURGER"},             // never "GARDENBURGER,MEDLEY BURGER"
      {"19881", "ICE CREAMS,NSA,FRENCH VANILLA"},
      {"19884", "ICE CREAMS,NSA,CHOC STRAWBERRY"},  // never "NO" alone
      {"01243", "FAT-FREE ICE CRM,NSA,NOT CHOC"},   // never "THAN CHOC"
      {"08616", "CEREALS RTE,CINNAMON STREUSEL"},
      {"08617", "CEREALS RTE,BLUEBERRY MUFFIN"},
      {"08481", "CEREALS RTE,GRAHAM SQUARES"},       // the maker's name lost, no cracker
      {"08037", "GRANOLA,HOMEMADE"},                 // a cereal by its own name
      {"14648", "FRUIT JUC DRK,OVER 3% FRUIT JUC"},  // never "THAN 3%" nor "GREATER"
  };
  for (const Case& c : cases) EXPECT_EQ(Text(c.id), c.text) << c.id;
}

TEST_F(DescriptionRules, FactsTheSiblingsDifferByAreKept) {
  struct Case {
    const char* id;
    FactKind fact;
    const char* word;  // a word the text must hold besides, or ""
  };
  const Case cases[] = {
      {"04635", FactKind::FatFree, "THOUSAND"},
      {"19411", FactKind::Salted, "POTATO CHIPS"},
      {"19811", FactKind::Unsalted, "POTATO CHIPS"},
      {"14013", FactKind::Raw, "LT"},  // no fact: the light beer says LT
      {"14203", FactKind::Powder, "COFFEE"},
      {"14215", FactKind::Prepared, "COFFEE"},
      {"22945", FactKind::NotIncluded, "MEAL KITS"},
      {"21444", FactKind::WithSkin, "BREADING"},
      {"21456", FactKind::WithSkin, "BREAST"},
      {"03867", FactKind::Powder, "SOY"},
      {"06172", FactKind::Condensed, "TOMATO"},
      {"06359", FactKind::Prepared, "TOMATO"},
      {"19175", FactKind::ReducedCalorie, "GELATIN"},
      {"19186", FactKind::Raw, "APPLE CRISP"},           // kept: it fits in 31 characters
      {"06214", FactKind::Raw, "CRM OF MUSHROOM SOUP"},  // the 25% no longer first
  };
  for (const Case& c : cases) {
    const std::string text = Text(c.id);
    EXPECT_NE(text.find(c.word), std::string::npos) << c.id << " " << text;
    if (c.fact != FactKind::Raw) {
      EXPECT_TRUE(ShowsFact(text, c.fact)) << c.id << " " << text << " lacks " << FactName(c.fact);
    }
  }
}

TEST_F(DescriptionRules, OnlyTheTrueDuplicateIsDroppedAndEveryTextIsUnique) {
  ASSERT_EQ(result.dropped.size(), 1u);
  EXPECT_EQ(result.dropped[0].first->id, "03145");
  EXPECT_EQ(result.dropped[0].second,
            "same values as 03144 Babyfood, fruit, applesauce and cherries, strained, and reads "
            "the same");
  std::set<std::string> texts;
  for (const ImportedFood& f : result.kept) {
    const std::string text = Text(f.source->id);
    EXPECT_TRUE(texts.insert(text).second) << "two foods read " << text;
    EXPECT_TRUE(std::isalpha(uint8_t(text[0]))) << text;
  }
}

TEST(FoodFacts, FoundInTheSourceAndInTheText) {
  struct Case {
    const char* source;
    FactKind fact;
    bool said;
    const char* text;  // a short description that shows it
  };
  const Case cases[] = {
      {"Nuts, cashew nuts, oil roasted, with salt added", FactKind::Salted, true, "W/ SALT"},
      {"Peanut butter, smooth style, without salt", FactKind::Unsalted, true, "WO/SALT"},
      {"Peanut butter, smooth style, without salt", FactKind::Salted, false, ""},
      {"Snacks, potato chips, plain, unsalted", FactKind::Salted, false, ""},
      {"Potatoes, french fried, salt not added in processing", FactKind::Unsalted, true,
       "W/O SALT"},
      {"Milk, dry, nonfat, regular", FactKind::FatFree, true, "NONFAT"},
      {"Pie crust, deep dish, frozen, unbaked", FactKind::Raw, true, "UNBAKED"},
      {"Breakfast type drink, orange flavor, reduced sugar", FactKind::ReducedSugar, true,
       "RED SUGAR"},
      {"Energy drink, AMP, sugar free", FactKind::ReducedSugar, true, "SUGAR-FREE"},
      {"Turkey, light or dark meat, smoked, cooked, skin and bone removed", FactKind::WithoutSkin,
       true, "SKN & BONE REMOVED"},
      {"Pie crust, deep dish, frozen, unbaked", FactKind::Cooked, false, ""},
      {"Cookies, made with nonfat dry milk added", FactKind::FatFree, false, ""},
      {"Salad dressing, thousand island dressing, fat-free", FactKind::FatFree, true, "FAT-FREE"},
      {"Bread, reduced-calorie, wheat", FactKind::ReducedCalorie, true, "REDUCED-CALORIE"},
      {"Beans, kidney, mature seeds, sprouted, raw", FactKind::Sprouted, true, "SPRTD"},
      {"Soup, tomato, canned, condensed", FactKind::Condensed, true, "COND"},
      {"Beef, chuck, separable lean and fat, raw", FactKind::LeanAndFat, true, "LN&FAT"},
      {"Beef, chuck, separable lean only, raw", FactKind::LeanOnly, true, "LN"},
      {"Chicken, broilers or fryers, breast, meat and skin, raw", FactKind::WithSkin, true,
       "MEAT&SKN"},
      {"Fast Foods, Fried Chicken, Breast, meat only, skin and breading removed",
       FactKind::WithoutSkin, true, "MEAT ONLY"},
      {"Fast Foods, Fried Chicken, Breast, meat only, skin and breading removed",
       FactKind::WithSkin, false, ""},
      {"Coffee, instant, regular, powder", FactKind::Powder, true, "PDR"},
      {"Leavening agents, baking powder, double-acting", FactKind::Powder, false, ""},
      {"Puddings, chocolate, dry mix, regular", FactKind::Dry, true, "DRY MIX"},
      {"Nuts, almonds, dry roasted, with salt added", FactKind::Dry, false, ""},
      {"Soup, tomato, canned, prepared with equal volume water", FactKind::Prepared, true, "PREP"},
      {"Peanuts, all types, oil-roasted, with salt", FactKind::Cooked, true, "OIL-ROASTED"},
  };
  for (const Case& c : cases) {
    std::vector<FactKind> facts = FactsOf(c.source);
    EXPECT_EQ(std::count(facts.begin(), facts.end(), c.fact), c.said ? 1 : 0)
        << c.source << ": " << FactName(c.fact);
    if (c.said) {
      EXPECT_TRUE(ShowsFact(std::string("FOOD,") + c.text + ",RAW", c.fact)) << c.text;
    }
  }
  // Without a blank or comma before it, a form is part of another word: UNPREP is not PREP.
  EXPECT_FALSE(ShowsFact("SOUP,UNPREP", FactKind::Prepared));
  EXPECT_FALSE(ShowsFact("CHICK,WO/SKN", FactKind::WithSkin));
}

// A prepared food is told apart from a dry one, not from a fresh one; a salted one from any.
TEST(FoodFacts, DistinguishingFactsNeedASiblingThatLacksThem) {
  using F = FactKind;
  const std::vector<std::vector<F>> soups = {{F::Condensed}, {F::Prepared}, {F::Dry}};
  EXPECT_EQ(DistinguishingFacts({F::Prepared}, soups), (std::vector<F>{F::Prepared}));
  const std::vector<std::vector<F>> recipes = {{F::Prepared}, {}};
  EXPECT_TRUE(DistinguishingFacts({F::Prepared}, recipes).empty());
  EXPECT_EQ(DistinguishingFacts({F::Salted}, recipes), (std::vector<F>{F::Salted}));
  const std::vector<std::vector<F>> allSalted = {{F::Salted}, {F::Salted}};
  EXPECT_TRUE(DistinguishingFacts({F::Salted}, allSalted).empty());
}

// Truncated or damaged input is refused with a message naming the file, or read; never crashed on.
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

  test::TempFolder csv;
  for (const char* name : {"food.csv", "food_category.csv", "nutrient.csv", "food_nutrient.csv"}) {
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(kFixtures / "fdc" / name, bytes));
    csv.Write(name, bytes);
  }
  const std::string foods = csv.Read("food.csv");
  for (size_t len = 0; len <= foods.size(); len += 7) {
    csv.Write("food.csv", foods.substr(0, len));
    SourceRead read;
    (void)ReadFdcCsvFolder(csv.path(), read);
  }
  csv.Write("food.csv", foods + "\"170099\",\"sr_legacy_food\",\"open");
  SourceRead read;
  IoStatus st = ReadFdcCsvFolder(csv.path(), read);
  EXPECT_FALSE(st);
  EXPECT_NE(st.message.find("food.csv line 18"), std::string::npos) << st.message;

  test::TempFolder empty;
  EXPECT_FALSE(ReadSr24Folder(empty.path(), read));
  EXPECT_FALSE(ReadFdcCsvFolder(empty.path(), read));
}

}  // namespace
}  // namespace fl::import
