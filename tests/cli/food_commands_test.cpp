// find, show and meal: their figures against the acceptance and planning screens' own, the JSON
// parsed back, the menu file read back, and the input they refuse.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "fooddb/food_database.h"
#include "meals/composition_display.h"
#include "meals/menu_file.h"
#include "storage/atomic_file.h"
#include "support/food_fixture.h"
#include "support/screen_match.h"
#include "support/scripted_keys.h"
#include "support/shipped_foods.h"
#include "support/temp_folder.h"

namespace fl {
namespace {

namespace fs = std::filesystem;
// The shipped food files of the source tree; the tests that use this folder only read from it, so
// they share it.
const fs::path kData = fs::path(FL_SOURCE_DIR) / "data";

struct Outcome {
  int status = -1;
  std::string out, err;
  // Splits standard output at newlines, dropping them; a last line without a newline is kept too.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

// The program's command line on a data folder; the screen program never runs.
Outcome RunCommand(const fs::path& folder, std::vector<std::string> args) {
  // --data names the folder, so the DataFolderInputs stay empty; the callback's 99 would show that
  // the screen program had been reached.
  args.insert(args.begin(), {"foodledger", "--data", folder.string()});
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  std::ostringstream out, err;
  Outcome o;
  o.status = RunCommandLine(int(argv.size()), argv.data(), DataFolderInputs{}, out, err,
                            [](const fs::path&) { return 99; });
  o.out = out.str();
  o.err = err.str();
  return o;
}

// The acceptance screen for `food`, measure word and number typed, stopped at its question: the
// composition panel as the user sees it.
Screen AcceptanceScreen(const FoodRecord& food, const std::string& word, const std::string& number,
                        MealState& meal, bool accept = false) {
  // The scripted keys are the measure word, Enter, the number and Enter, then Y and Enter only
  // when accept is set; without it the screen stays at its question with the panel filled.
  test::ScriptedConsole session(word + "{Enter}" + number + "{Enter}" + (accept ? "Y{Enter}" : ""));
  // Runs the screen until the script's keys run out, and the console's screen is then read as it
  // was left.
  test::RunUntilScriptEnds([&] { AcceptFoodScreen(session.con, food, meal); });
  return session.con.screen();
}

// Strips spaces at both ends; text of spaces only becomes empty, since find_first_not_of gives
// npos and find_last_not_of's npos + 1 wraps to 0.
std::string Trimmed(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The amount and %RDA of nutrient k as the panel shows them (rows 7..22).
std::pair<std::string, std::string> PanelFigures(const Screen& screen, int k) {
  // Nutrient k sits on row 6 + k, so nutrient 1 is on row 7 and nutrient 16 on row 22; the amount
  // is the 9 columns from 61 and the %RDA the 5 columns from 75.
  return {Trimmed(test::TextAt(screen, 6 + k, 61, 9)), Trimmed(test::TextAt(screen, 6 + k, 75, 5))};
}

// The same from a composition line of show or meal: label, amount, "  %RDA" figure.
std::pair<std::string, std::string> PrintedFigures(const std::string& line) {
  // The first 32 columns hold the label; for example "CALORIES" padded to 34 columns leaves "
  // 105".
  std::string rest = line.substr(32);
  const size_t rda = rest.find(" %RDA");
  // A line without " %RDA", such as the calories line, gives an empty percentage.
  if (rda == std::string::npos) return {Trimmed(rest), ""};
  // The percentage is the last word before " %RDA": find_last_not_of finds its last digit and
  // find_last_of the space before it, and the amount is everything earlier.
  const size_t split = rest.find_last_of(' ', rest.find_last_not_of(' ', rda - 1));
  return {Trimmed(rest.substr(0, split)), Trimmed(rest.substr(split, rda - split))};
}

struct AmountCase {
  const char* food;    // a shipped food's description
  const char* word;    // typed on the screen and on the command line alike
  const char* number;
};
// Measure words in full, as single letters, in capitals and as g, with whole numbers, decimals and
// a number starting with a point, each typed the same way on screen and on the command line.
const AmountCase kAmounts[] = {
    {"MILK,WHL,3.25% MILKFAT", "cup", "1"},
    {"CHS,CHEDDAR", "o", "2"},
    {"BANANAS,RAW", "g", "118"},
    {"COFFEE,BREWED,PREP W/ TAP H2O", "cup", "1.5"},
    {"CHICK,BREAST,MEAT ONLY,RSTD", "TA", "3"},
    {"ORANGE JUC,RAW", "te", "0.6"},
    {"RICE,WHT,LONG-GRAIN,REG,CKD", "q", "1"},
    {"BUTTER,WHIPPED,W/ SALT", "l", ".5"},
};

TEST(ShowCommand, FiguresAreTheAcceptanceScreens) {
  const FoodDatabase db = LoadFoodDatabase(kData);
  for (const AmountCase& c : kAmounts) {
    // ShippedRecord gives 0 when no shipped food has that description.
    const long record = test::ShippedRecord(c.food);
    ASSERT_NE(record, 0) << c.food;
    MealState meal;
    const Screen screen = AcceptanceScreen(*db.Record(record), c.word, c.number, meal);
    // The same food, number and word go through the show command, with the food given by record
    // number.
    const Outcome o = RunCommand(kData, {"show", std::to_string(record), c.number, c.word});
    ASSERT_EQ(o.status, 0) << o.err;
    const std::vector<std::string> lines = o.Lines();
    // A header line and the amount line (as in HouseholdPortions), then the 16 nutrients, so
    // nutrient k is on line k + 1.
    ASSERT_EQ(lines.size(), 18u);
    // The header is tab-separated, with the record number first and the description last.
    EXPECT_TRUE(lines[0].starts_with(std::to_string(record) + "\t")) << lines[0];
    EXPECT_TRUE(lines[0].ends_with(std::string("\t") + c.food)) << lines[0];
    for (int k = 1; k <= 16; ++k)
      EXPECT_EQ(PrintedFigures(lines[size_t(k + 1)]), PanelFigures(screen, k))
          << c.food << " " << c.number << " " << c.word << " nutrient " << k;
  }
}

TEST(MealCommand, TotalsAreThePlanningScreens) {
  const FoodDatabase db = LoadFoodDatabase(kData);
  MealState meal;  // each item accepted on the acceptance screen, as the planning screen adds it
  std::string line;
  for (const AmountCase& c : kAmounts) {
    const long record = test::ShippedRecord(c.food);
    ASSERT_NE(record, 0) << c.food;
    // With accept set, each item is added to meal, as the planning screen would add it.
    AcceptanceScreen(*db.Record(record), c.word, c.number, meal, true);
    // Builds one meal argument of comma-separated items, each the number, the word and the record
    // number.
    line += (line.empty() ? "" : ", ") + std::string(c.number) + " " + c.word + " " +
            std::to_string(record);
  }
  // Runs before meal.shown is read below, since that holds the totals being compared.
  ShowMealTotals(meal);
  const Outcome o = RunCommand(kData, {"meal", line});
  ASSERT_EQ(o.status, 0) << o.err;
  const std::vector<std::string> lines = o.Lines();
  const size_t items = std::size(kAmounts);
  // One line per item, then TOTAL, then the 16 nutrients, so nutrient k is at items + k.
  ASSERT_EQ(lines.size(), items + 17);
  EXPECT_EQ(lines[items], "TOTAL");
  for (int k = 1; k <= 16; ++k)
    EXPECT_EQ(PrintedFigures(lines[items + size_t(k)]),
              std::make_pair(Trimmed(CompositionAmountText(meal.shown, k)),
                             Trimmed(CompositionRdaText(meal.shown, k))))
        << "nutrient " << k;
}

TEST(FindCommand, BestFirstAndJson) {
  // The two best matches for the words, each line tab-separated as record, category, description
  // and a figure the two share here.
  Outcome o = RunCommand(kData, {"find", "whole", "milk", "--limit", "2"});
  ASSERT_EQ(o.status, 0) << o.err;
  const std::string whole = std::to_string(test::ShippedRecord("MILK,WHL,3.25% MILKFAT"));
  const std::string withD = std::to_string(test::ShippedRecord("MILK,WHL,3.25% MILKFAT,W/ VIT D"));
  EXPECT_EQ(o.Lines(), (std::vector<std::string>{whole + "\tDAIRY\tMILK,WHL,3.25% MILKFAT\t61",
                                                 withD + "\tDAIRY\tMILK,WHL,3.25% MILKFAT,W/ VIT D\t61"}));
  // The category is given in lower case and still matches DAIRY, and the words come back
  // upper-cased.
  o = RunCommand(kData, {"find", "cheddar", "--json", "--category", "dairy", "--limit", "3"});
  ASSERT_EQ(o.status, 0) << o.err;
  const nlohmann::json parsed = nlohmann::json::parse(o.out);
  EXPECT_EQ(parsed["words"], "CHEDDAR");
  ASSERT_EQ(parsed["foods"].size(), 3u);
  EXPECT_EQ(parsed["foods"][0]["description"], "CHS,CHEDDAR");
  EXPECT_EQ(parsed["foods"][0]["record"], test::ShippedRecord("CHS,CHEDDAR"));
  for (const auto& food : parsed["foods"]) EXPECT_EQ(food["category"], "DAIRY");
}

TEST(ShowCommand, JsonParsedBack) {
  const Outcome o = RunCommand(kData, {"show", "cheddar", "2", "oz", "--json"});
  ASSERT_EQ(o.status, 0) << o.err;
  const nlohmann::json parsed = nlohmann::json::parse(o.out);
  EXPECT_EQ(parsed["food"]["description"], "CHS,CHEDDAR");
  EXPECT_EQ(parsed["amount"]["ounces"], 2.0);
  // 2 ounces at 0.035 ounces a gram is 57.14 g, shown as 57.1.
  EXPECT_EQ(parsed["amount"]["grams"], 57.1);
  ASSERT_EQ(parsed["composition"].size(), 16u);
  EXPECT_EQ(parsed["composition"][1]["nutrient"], "PROTEIN");
  // Calories, the first nutrient, has no %RDA, so the JSON holds null.
  EXPECT_EQ(parsed["composition"][0]["rda_percent"], nullptr);
  // 403 kcal per 100 g, 2 ounces: floor(403 × 2 / 3.5) = 230
  EXPECT_EQ(parsed["composition"][0]["amount"], 230.0);
}

// Amounts in JSON are the decimals typed or shown, not a float's binary value widened to double.
TEST(ShowCommand, JsonAmountsAreTheDecimalsShown) {
  Outcome o = RunCommand(kData, {"show", "cheddar", "3.3", "oz", "--json"});
  ASSERT_EQ(o.status, 0) << o.err;
  nlohmann::json parsed = nlohmann::json::parse(o.out);
  // The float nearest 3.3 widened to double is 3.2999999523…, which would not compare equal to the
  // literal 3.3.
  EXPECT_EQ(parsed["amount"]["number"], 3.3);
  EXPECT_EQ(parsed["amount"]["ounces"], 3.3);
  o = RunCommand(kData, {"meal", "1 medium banana", "--json"});  // 118 g = 4.13 oz
  ASSERT_EQ(o.status, 0) << o.err;
  parsed = nlohmann::json::parse(o.out);
  EXPECT_EQ(parsed["items"][0]["ounces"], 4.13);
  EXPECT_EQ(parsed["items"][0]["grams"], 118.0);
  o = RunCommand(kData, {"show", "cheddar", "--portions", "--json"});  // 1 oz = 28.35 g
  ASSERT_EQ(o.status, 0) << o.err;
  parsed = nlohmann::json::parse(o.out);
  ASSERT_EQ(parsed["food"]["description"], "CHS,CHEDDAR");
  bool ounce = false;
  for (const auto& portion : parsed["portions"]) {
    // Other portions are passed over; ounce records that an oz entry was found at all.
    if (portion["name"] != "oz") continue;
    EXPECT_EQ(portion["grams"], 28.35);
    ounce = true;
  }
  EXPECT_TRUE(ounce) << o.out;
}

// The USDA's household portions: grams, then the gram measure's arithmetic.
TEST(ShowCommand, HouseholdPortions) {
  const long banana = test::ShippedRecord("BANANAS,RAW");
  Outcome o = RunCommand(kData, {"show", "banana", "1", "medium"});
  ASSERT_EQ(o.status, 0) << o.err;
  ASSERT_GE(o.Lines().size(), 3u);
  EXPECT_EQ(o.Lines()[0], std::to_string(banana) + "\tFRUITS\tBANANAS,RAW");
  EXPECT_EQ(o.Lines()[1], "1 medium = 4.13 oz = 118 g");  // 118 × 0.035 ounces
  EXPECT_EQ(o.Lines()[2], "CALORIES                          105");  // floor(89 × 4.13 / 3.5)

  o = RunCommand(kData, {"show", "banana", "--portions", "--json"});
  ASSERT_EQ(o.status, 0) << o.err;
  const nlohmann::json parsed = nlohmann::json::parse(o.out);
  EXPECT_EQ(parsed["food"]["record"], banana);
  // The fifth portion is the medium one that "1 medium" above selects, at 118 g.
  ASSERT_GE(parsed["portions"].size(), 5u);
  EXPECT_EQ(parsed["portions"][4]["name"], "medium (7\" to 7-7/8\" long)");
  EXPECT_EQ(parsed["portions"][4]["grams"], 118.0);

  o = RunCommand(kData, {"meal", "1 medium banana, 2 large eggs, 1 slice cheddar", "--json"});
  ASSERT_EQ(o.status, 0) << o.err;
  const nlohmann::json meal = nlohmann::json::parse(o.out);
  ASSERT_EQ(meal["items"].size(), 3u);
  EXPECT_EQ(meal["items"][0]["grams"], 118.0);
  // "large eggs" resolves to the whole raw egg.
  EXPECT_EQ(meal["items"][1]["food"]["description"], "EGG,WHL,RAW,FRSH");
  EXPECT_EQ(meal["items"][1]["grams"], 100.0);  // 2 × 50 g
  // One slice of cheddar weighs 28 g.
  EXPECT_EQ(meal["items"][2]["grams"], 28.0);
}

struct SavedMeal : testing::Test {
  // Each case gets a fresh folder with the standard fixture, whose foods are 1 to 63, so the saved
  // menus can be looked for afterwards.
  void SetUp() override { test::WriteStandardFoodFixture(dir.path()); }
  test::TempFolder dir;
};

TEST_F(SavedMeal, ReadBackByTheMenuFileReader) {
  // The words after each measure pick fixture foods, and --save writes Lunch.MNU into the data
  // folder.
  Outcome o = RunCommand(dir.path(), {"meal", "1 cup alpha 01, 2 tablespoons mike 03", "--save", "Lunch"});
  ASSERT_EQ(o.status, 0) << o.err;
  MealMenu menu;
  ASSERT_TRUE(ReadMenuFile(dir / "Lunch.MNU", 63, menu));
  // Menu items are numbered from 1.
  ASSERT_EQ(menu.count, 2);
  EXPECT_EQ(menu.items[1].record, 1);
  // The amount is stored converted, not as typed: 1 cup gives 8.0, and 2 tablespoons give 1.0
  // below.
  EXPECT_EQ(menu.items[1].amount, 8.0f);
  EXPECT_EQ(menu.items[2].record, 9);  // MIKE 03, the third food of category 3
  EXPECT_EQ(menu.items[2].amount, 1.0f);
  // The date text is ten characters long.
  EXPECT_EQ(menu.dateText.size(), 10u);

  // Saving over an existing menu without --force is refused and leaves that menu as it was.
  o = RunCommand(dir.path(), {"meal", "1 oz bravo", "--save", "Lunch"});  // exists: refused
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("already exists"), std::string::npos) << o.err;
  ASSERT_TRUE(ReadMenuFile(dir / "Lunch.MNU", 63, menu));
  EXPECT_EQ(menu.count, 2);
  // --force replaces the menu, and the JSON names the file written.
  o = RunCommand(dir.path(), {"meal", "1 oz bravo 02", "--save", "Lunch", "--force", "--json"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(nlohmann::json::parse(o.out)["saved"], "Lunch.MNU");
  ASSERT_TRUE(ReadMenuFile(dir / "Lunch.MNU", 63, menu));
  EXPECT_EQ(menu.count, 1);
  EXPECT_EQ(menu.items[1].record, 5);  // BRAVO 02
}

// Each refused with a message on standard error and status 1, and nothing written.
TEST_F(SavedMeal, BadInputIsRefused) {
  // About 60,000 characters of repeated words, to test the limits on long input.
  const std::string many = [] {
    std::string s;
    for (int i = 0; i < 10000; ++i) s += "alpha ";
    return s;
  }();
  // Each case must be refused with status 1: bad or unknown words, record 0 or one past the
  // fixture's 63 foods, out-of-range or unknown amounts and measures, and menu names that are
  // malformed, too long or outside the folder.
  const std::vector<std::vector<std::string>> cases = {
      {"find", "--", "-+-"},
      {"find", many},
      {"find", "caf\xc3\xa9"},
      {"find", "zulu"},
      {"show", "64"},
      {"show", "0"},
      {"show", "alpha", "0", "g"},
      {"show", "alpha", "x", "cup"},
      {"show", "alpha", "5", "cups"},
      {"show", "alpha", "2", "handfuls"},
      {"meal", "1 cup zulu", "--save", "X"},
      {"meal", "0 cup alpha", "--save", "X"},
      {"meal", "1 cup alpha, 1 furlong bravo", "--save", "X"},
      {"meal", "1 cup alpha", "--save", "NOT/ANAME"},
      {"meal", "1 cup alpha", "--save", "TOOLONGNAME"},
      {"meal", "1 cup alpha", "--save", "../X"},
  };
  for (const auto& args : cases) {
    const Outcome o = RunCommand(dir.path(), args);
    EXPECT_EQ(o.status, 1) << args[0] << " " << args[1].substr(0, 20) << ": " << o.err;
    // Only find may have printed something on standard output.
    EXPECT_TRUE(o.out.empty() || args[0] == "find") << o.out;
    EXPECT_TRUE(o.err.starts_with("foodledger: ")) << o.err;
  }
  // No refused --save has left a menu file, under X or any other name.
  EXPECT_FALSE(dir.Exists("X.MNU"));
  for (const auto& entry : fs::directory_iterator(dir.path()))
    EXPECT_NE(entry.path().extension(), ".MNU") << entry.path();

  // With the food file emptied, find fails and names the file.
  dir.Write("FLFOOD.DAT", "");  // an empty food file
  const Outcome o = RunCommand(dir.path(), {"find", "alpha"});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("FLFOOD.DAT"), std::string::npos) << o.err;
}

// What the user is told for input that cannot be taken: the whole message, and the status.
TEST_F(SavedMeal, BadInputIsNamed) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  // Usage errors give status 2 and input that cannot be taken gives 1; standard output stays empty
  // in each case.
  const std::vector<Case> cases = {
      {{"show", "alpha", "0", "g"},
       1,
       "foodledger: show: the amount of gram must lie between 2.857143 and 1000\n"},
      {{"meal", "0 cup alpha"},
       1,
       "foodledger: meal: \"0 cup alpha\": the amount of cup must lie between .0125 and 4\n"},
      {{"show", "alpha", "-1"}, 1, "foodledger: show: not an amount: \"-1\"\n"},
      {{"show", "alpha", "-2", "cup"}, 1, "foodledger: show: not an amount: \"-2\"\n"},
      {{"show", "-5"},
       1,
       "foodledger: show: no food has the record number -5 (the foods are 1 to 63)\n"},
      {{"show", "+5"},
       1,
       "foodledger: show: no food has the record number +5 (the foods are 1 to 63)\n"},
      {{"find", "--", "-+-"}, 1, "foodledger: find: type a word of the food's name\n"},
      {{"find", "--limit", "0", "alpha"},
       2,
       "foodledger: --limit: 0 is not a number of 1 or more; see 'foodledger find --help'\n"},
      {{"find", "--limit", "-3", "alpha"},
       2,
       "foodledger: --limit: -3 is not a number of 1 or more; see 'foodledger find --help'\n"},
      {{"meal", "1 cup alpha", "--save", ""},
       1,
       "foodledger: meal: --save \"\": a menu file name is 1 to 8 letters or digits\n"},
      {{"meal", "1 cup alpha", "--force"},
       2,
       "foodledger: --force requires --save; see 'foodledger meal --help'\n"},
      // A long argument is quoted by its start; thousands of items give one line.
      {{"show", std::string(5000, 'x') + " alpha"},
       1,
       "foodledger: show: no food matches: " + std::string(40, 'X') + "... (5006 characters)\n"},
      {{"find", std::string(5000, 'x')},
       1,
       "foodledger: find: no food matches: " + std::string(40, 'X') + "... (5000 characters)\n"},
      {{"show", "alpha", "1", std::string(100, 'y')},
       1,
       "foodledger: show: not a measure or a portion of the food: \"" + std::string(40, 'y') +
           "...\" (100 characters)\n"},
      {{"meal", "1 cup " + std::string(60, 'z') + "%"},
       1,
       "foodledger: meal: \"1 cup " + std::string(34, 'z') +
           "...\" (67 characters): no food matches: " + std::string(40, 'Z') +
           "... (61 characters)\n"},
      {{"meal",
        [] {
          // One real item followed by 3000 others; the message states the count, 3001, once,
          // rather than naming each unknown item.
          std::string line = "1 cup alpha";
          for (int i = 0; i < 3000; ++i) line += ", x";
          return line;
        }()},
       1,
       "foodledger: meal: a meal holds at most 16 foods, not 3001\n"},
  };
  // Standard error must match the whole message.
  for (const Case& c : cases) {
    const Outcome o = RunCommand(dir.path(), c.args);
    EXPECT_EQ(o.status, c.status) << c.args[0] << " " << c.args[1];
    EXPECT_EQ(o.err, c.err);
    EXPECT_EQ(o.out, "");
  }
  for (const auto& entry : fs::directory_iterator(dir.path()))
    EXPECT_NE(entry.path().extension(), ".MNU") << entry.path();
}

}  // namespace
}  // namespace fl
