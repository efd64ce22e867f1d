// The category menu and the food list on scripted keys, on a small database whose record numbers
// can be read off the screen.
#include "fooddb/food_browser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fooddb/food_browser_list.h"
#include "fooddb/food_browser_page.h"
#include "fooddb/nutrient_table.h"
#include "storage/record_file.h"
#include "support/food_fixture.h"
#include "support/screen_match.h"
#include "support/scripted_keys.h"
#include "support/temp_folder.h"

namespace fl {
namespace {

using test::Row;
using test::TextAt;

// `count` foods "A FOOD 01", "A FOOD 02", "B FOOD 03" ... two to a letter, so food i begins with
// the letter 'A' + (i - 1) / 2 (45 foods reach "W FOOD 45"). Food i stores 100 i + k in nutrient k:
// its calories show 100 i + 1.
std::vector<FoodRecord> NumberedFoods(int count) {
  std::vector<FoodRecord> foods;
  for (int i = 1; i <= count; ++i) {
    std::string number = (i < 10 ? "0" : "") + std::to_string(i);
    foods.push_back(test::MakeFixtureFood(
        std::string(1, char('A' + (i - 1) / 2)) + " FOOD " + number, 100 * i));
  }
  return foods;
}

// DAIRY 45 foods (records 1..45), FRUITS 20 (46..65), VEGETABLES 21 (66..86), BEANS 5 (87..91,
// the third with 100000 IU of vitamin A), one food in each of the categories 5 to 21 (92..108),
// and `userFoods` numbered foods in the user's category (from 109).
FoodsByCategory BrowseFixtureFoods(int userFoods) {
  FoodsByCategory foods;
  foods[1] = NumberedFoods(45);
  foods[2] = NumberedFoods(20);
  foods[3] = NumberedFoods(21);
  foods[4] = NumberedFoods(5);
  foods[4][2].vitaminA = 100000;
  for (int c = 5; c <= 21; ++c) foods[size_t(c)] = {test::MakeFixtureFood("ONLY FOOD", 0)};
  foods[kSupplementaryCategory] = NumberedFoods(userFoods);
  return foods;
}

// A browsing run on that database; each Run enters the category menu afresh, as the meal
// screens do, with the state of the runs before.
struct BrowseRun {
  explicit BrowseRun(int userFoods = 0)
      : bounds(test::WriteFoodFixture(dir.path(), BrowseFixtureFoods(userFoods))),
        foods(FoodFile::Open(dir.path(), bounds)) {}

  BrowseRun& Run(std::string_view keys) {
    session.keys.Add(keys);
    result.reset();
    ended = test::RunUntilScriptEnds([&] { result = BrowseFoods(ctx); });
    return *this;
  }

  const Screen& screen() const { return session.con.screen(); }

  // The numbers of the foods on the list, top to bottom ("A FOOD 07" is 7).
  std::vector<int> Listed() const {
    std::vector<int> numbers;
    for (int row = 3; row <= 22; ++row) {
      std::string text = TextAt(screen(), row, 43, 31);
      if (text.find_first_not_of(' ') == std::string::npos) break;
      numbers.push_back(std::stoi(text.substr(7, 2)));
    }
    return numbers;
  }
  std::vector<int> ListedRange() const {
    std::vector<int> numbers = Listed();
    if (numbers.empty()) return {};
    return {numbers.front(), numbers.back(), int(numbers.size())};
  }

  // The page row in the highlight colours (0 when none).
  int HighlightRow() const {
    for (int row = 3; row <= 22; ++row)
      if (screen().At(row, 43).bg == 7) return row - 2;
    return 0;
  }

  test::TempFolder dir;
  CategoryBounds bounds;
  FoodFile foods;
  BrowseState state;
  test::ScriptedConsole session;
  BrowseContext ctx{session.con, dir.path(), bounds, state, foods};
  std::optional<FoodChoice> result;
  bool ended = false;
};

// The file named by the MissingFile that `body` throws; empty when it throws none.
template <class Body>
std::string MissingFileName(Body&& body) {
  try {
    body();
  } catch (const MissingFile& missing) {
    return missing.name;
  }
  return "";
}

// Patches one value of an FL.HDR record.
void SetIndexValue(const test::TempFolder& dir, int record, int value, int16_t to) {
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadRecord(dir / "FL.HDR", kFoodIndexRecordLength, record, bytes));
  PutI16(bytes, size_t(value - 1) * 2, to);
  ASSERT_TRUE(WriteRecord(dir / "FL.HDR", kFoodIndexRecordLength, record, bytes));
}

const char kCategoryMenuScreen[] = R"(╔══════════════════════╗      PRESS
║DAIRY                 ║       ANY
║FRUITS                ║       KEY
║VEGETABLES            ║      BELOW:
║BEANS, PEAS & TOFU    ║
║SEEDS & NUTS          ║    DOWN ARROW
║BEEF                  ║      UP ARROW
║LUNCH MEATS & SPREADS ║
║POULTRY               ║      ENTER
║PORK                  ║
║LAMB, VEAL & GAME     ║       ESC
║SEAFOOD               ║
║BREAD                 ║
║CEREAL                ║
║GRAIN, PASTA & RICE   ║
║SOUP, SAUCES & GRAVIES║
║CASSEROLES & FASTFOOD ║
║DESSERTS, JAMS & SYRUP║
║BEVERAGES             ║
║FATS, OILS & DRESSINGS║
║CONDIMENTS & SEASONING║
║BABY FOOD             ║
╚SUPPLEMENTARY FOOD════╝
)";

TEST(CategoryMenu, FirstScreen) {
  BrowseRun run;
  EXPECT_TRUE(run.Run("").ended);
  EXPECT_TRUE(test::ScreenIs(run.screen(), kCategoryMenuScreen));
  EXPECT_EQ(run.screen().At(2, 2).bg, 7);  // DAIRY highlighted, to the end of its name
  EXPECT_EQ(run.screen().At(2, 6).bg, 7);
  EXPECT_EQ(run.screen().At(2, 7).bg, 0);
  EXPECT_EQ(run.screen().At(3, 2).bg, 0);
  EXPECT_EQ(run.session.con.legendShown, 0);
}

TEST(CategoryMenu, UpAndDownWrapRoundTheCategories) {
  BrowseRun run;
  run.Run("{Up}");
  EXPECT_EQ(run.state.categoryPosition, 23);
  EXPECT_EQ(run.screen().At(23, 2).bg, 7);  // SUPPLEMENTARY FOOD
  EXPECT_EQ(run.screen().At(2, 2).bg, 0);
  run.Run("{Down}");  // a new entry keeps the position; Down on SUPPLEMENTARY FOOD: DAIRY
  EXPECT_EQ(run.state.categoryPosition, 2);
  EXPECT_EQ(run.screen().At(2, 2).bg, 7);
  EXPECT_EQ(run.screen().At(23, 2).bg, 0);
  run.Run("x{F1}{Down}{Down}");  // other keys are ignored
  EXPECT_EQ(run.state.categoryPosition, 4);
}

TEST(CategoryMenu, EscLeaves) {
  BrowseRun run;
  run.Run("{Down}{Esc}");
  EXPECT_FALSE(run.ended);
  EXPECT_FALSE(run.result);
  EXPECT_EQ(run.state.categoryPosition, 3);
}

TEST(CategoryMenu, EmptyUserCategoryHasNoData) {
  BrowseRun run;
  run.Run("{Up}{Enter}");
  EXPECT_TRUE(run.ended);  // still waiting in the menu
  EXPECT_EQ(TextAt(run.screen(), 3, 50, 15), "NO DATA IN FILE");
  EXPECT_EQ(run.session.con.legendShown, 0);
  run.Run("{Enter}{Down}");  // the message stays while the highlight moves
  EXPECT_EQ(TextAt(run.screen(), 3, 50, 15), "NO DATA IN FILE");
  EXPECT_EQ(run.state.categoryPosition, 2);
}

TEST(CategoryMenu, AnEmptyCategoryIsNeverOpened) {
  // An index whose bounds leave FRUITS empty: there is no food to show or to choose.
  BrowseRun run;
  run.bounds.first[2] = run.bounds.first[3];
  run.Run("{Down}{Enter}{Enter}");
  EXPECT_TRUE(run.ended);
  EXPECT_EQ(TextAt(run.screen(), 3, 50, 15), "NO DATA IN FILE");
  EXPECT_FALSE(run.result);
}

const char kDairyFirstPage[] =
    R"(╔══════════════════════╗      PRESS          CALORIES per 100 grams
║DAIRY                 ║       ANY       ╔═══════════════════════════════╦═════╗
║FRUITS                ║       KEY       ║A FOOD 01                      ║  101║
║VEGETABLES            ║      BELOW:     ║A FOOD 02                      ║  201║
║BEANS, PEAS & TOFU    ║                 ║B FOOD 03                      ║  301║
║SEEDS & NUTS          ║    DOWN ARROW   ║B FOOD 04                      ║  401║
║BEEF                  ║      UP ARROW   ║C FOOD 05                      ║  501║
║LUNCH MEATS & SPREADS ║                 ║C FOOD 06                      ║  601║
║POULTRY               ║      ENTER      ║D FOOD 07                      ║  701║
║PORK                  ║                 ║D FOOD 08                      ║  801║
║LAMB, VEAL & GAME     ║       ESC       ║E FOOD 09                      ║  901║
║SEAFOOD               ║                 ║E FOOD 10                      ║ 1001║
║BREAD                 ║   RIGHT ARROW   ║F FOOD 11                      ║ 1101║
║CEREAL                ║    LEFT ARROW   ║F FOOD 12                      ║ 1201║
║GRAIN, PASTA & RICE   ║                 ║G FOOD 13                      ║ 1301║
║SOUP, SAUCES & GRAVIES║      Pg Dn      ║G FOOD 14                      ║ 1401║
║CASSEROLES & FASTFOOD ║      Pg Up      ║H FOOD 15                      ║ 1501║
║DESSERTS, JAMS & SYRUP║                 ║H FOOD 16                      ║ 1601║
║BEVERAGES             ║      HOME       ║I FOOD 17                      ║ 1701║
║FATS, OILS & DRESSINGS║                 ║I FOOD 18                      ║ 1801║
║CONDIMENTS & SEASONING║    A THRU Z     ║J FOOD 19                      ║ 1901║
║BABY FOOD             ║                 ║J FOOD 20                      ║ 2001║
╚SUPPLEMENTARY FOOD════╝       END       ╚═══════════════════════════════╩═════╝
)";

TEST(FoodList, FirstPageOfACategory) {
  BrowseRun run;
  run.Run("{Enter}");
  EXPECT_TRUE(test::ScreenIs(run.screen(), kDairyFirstPage));
  EXPECT_EQ(run.session.con.legendShown, 1);
  EXPECT_EQ(run.HighlightRow(), 1);
  EXPECT_EQ(run.screen().At(3, 79).bg, 7);  // the whole row, value included
  EXPECT_EQ(run.screen().At(3, 74).bg, 0);  // but not the fence
  EXPECT_EQ(run.screen().At(2, 2).bg, 7);   // the category stays highlighted
}

TEST(FoodList, PagesOfFortyFiveFoods) {
  struct Case {
    const char* keys;
    std::vector<int> shown;  // first food, last food, rows
  };
  const Case cases[] = {
      {"", {1, 20, 20}},
      {"{PgDn}", {21, 40, 20}},
      {"{PgDn}{PgDn}", {41, 45, 5}},
      {"{PgDn}{PgDn}{PgDn}", {1, 20, 20}},
      {"{PgUp}", {41, 45, 5}},
      {"{End}", {41, 45, 5}},
      {"{End}{PgUp}", {21, 40, 20}},
      {"5", {21, 40, 20}},
      {"{PgDn}{PgDn}{Home}", {1, 20, 20}},
      {"D", {7, 26, 20}},  // the first food with D is the seventh
      {"d", {7, 26, 20}},
      {"D{PgUp}", {41, 45, 5}},
      {"D{PgDn}", {27, 45, 19}},
      {"D{PgDn}{PgUp}", {7, 26, 20}},
      {"Z", {45, 45, 1}},   // no food with Z: the index holds the last food
      {"[", {21, 40, 20}},  // "[" has the code of "5"
  };
  for (const Case& c : cases) {
    BrowseRun run;
    run.Run(std::string("{Enter}") + c.keys);
    EXPECT_EQ(run.ListedRange(), c.shown) << c.keys;
    EXPECT_EQ(run.HighlightRow(), 1) << c.keys;
  }
}

TEST(FoodList, ShortPagesBlankTheRestOfTheList) {
  BrowseRun run;
  run.Run("{Enter}{End}");
  for (int row = 8; row <= 22; ++row) {
    EXPECT_EQ(TextAt(run.screen(), row, 43, 31), std::string(31, ' ')) << row;
    EXPECT_EQ(TextAt(run.screen(), row, 75, 5), "     ") << row;
    EXPECT_EQ(TextAt(run.screen(), row, 74, 1), "║") << row;
  }
}

TEST(FoodList, TwentyAndTwentyOneFoods) {
  struct Case {
    const char* keys;
    std::vector<int> shown;
  };
  const Case cases[] = {
      {"{Down}{Enter}{PgDn}", {1, 20, 20}},  // FRUITS, 20 foods: the same page again
      {"{Down}{Enter}{PgUp}", {1, 20, 20}},
      {"{Down}{Enter}{End}", {1, 20, 20}},
      {"{Down}{Down}{Enter}{End}", {21, 21, 1}},  // VEGETABLES, 21 foods
      {"{Down}{Down}{Enter}5", {1, 20, 20}},
      {"{Down}{Down}{Enter}{PgDn}", {21, 21, 1}},
      {"{Down}{Down}{Enter}{PgDn}{PgUp}", {1, 20, 20}},
  };
  for (const Case& c : cases) {
    BrowseRun run;
    run.Run(c.keys);
    EXPECT_EQ(run.ListedRange(), c.shown) << c.keys;
  }
}

TEST(FoodList, UpAndDownWrapOnAFiveRowPage) {
  struct Case {
    const char* keys;
    int highlight;
  };
  const Case cases[] = {
      {"{Up}", 5}, {"{Up}{Down}", 1}, {"{Down}{Down}", 3}, {"{Up}{Up}", 4}, {"{Up}1{F1}", 5},
  };
  for (const Case& c : cases) {
    BrowseRun run;
    run.Run(std::string("{Down}{Down}{Down}{Enter}") + c.keys);  // BEANS, 5 foods
    EXPECT_EQ(run.HighlightRow(), c.highlight) << c.keys;
    EXPECT_EQ(run.ListedRange(), (std::vector<int>{1, 5, 5})) << c.keys;
  }
}

TEST(FoodList, LeftAndRightWrapRoundTheNutrients) {
  struct Case {
    int from;
    const char* key;
    int to;
    const char* title;  // row 1 from column 46
    const char* value;  // the first food's value (stored 100 + k)
  };
  const Case cases[] = {
      {16, "{Right}", 1, "CALORIES per 100 grams           ", "  101"},
      {1, "{Left}", 16, "PHOSPHORUS per 100 grams       mg", "  116"},
      {1, "{Right}", 2, "PROTEIN per 100 grams           g", " 10.2"},
      {10, "{Right}", 11, "THIAMINE per 100 grams         mg", " 1.11"},
  };
  for (const Case& c : cases) {
    BrowseRun run;
    run.state.shownNutrient = c.from;
    run.Run(std::string("{Enter}") + c.key);
    EXPECT_EQ(run.state.shownNutrient, c.to) << c.key << " from " << c.from;
    EXPECT_EQ(TextAt(run.screen(), 1, 46, 33), c.title);
    EXPECT_EQ(TextAt(run.screen(), 3, 75, 5), c.value);
    EXPECT_EQ(run.ListedRange(), (std::vector<int>{1, 20, 20}));
  }
}

TEST(FoodList, NutrientKeptAcrossCategoriesAndVisits) {
  BrowseRun run;
  run.Run("{Enter}{Right}{Esc}{Down}{Enter}");  // protein, then FRUITS
  EXPECT_EQ(run.state.shownNutrient, 2);
  EXPECT_EQ(TextAt(run.screen(), 1, 46, 21), "PROTEIN per 100 grams");
  EXPECT_EQ(TextAt(run.screen(), 3, 75, 5), " 10.2");
  run.Run("{Esc}");  // leaves the menu entered anew
  EXPECT_FALSE(run.ended);
  EXPECT_FALSE(run.result);
  run.Run("{Enter}");  // a later visit: FRUITS again, protein still
  EXPECT_EQ(TextAt(run.screen(), 1, 46, 21), "PROTEIN per 100 grams");
  EXPECT_EQ(run.state.categoryPosition, 3);
}

TEST(FoodList, EscRebuildsTheCategoryMenu) {
  BrowseRun run;
  run.Run("{Enter}{PgDn}{Esc}");
  EXPECT_TRUE(test::ScreenIs(run.screen(), kCategoryMenuScreen));
  EXPECT_EQ(run.session.con.legendShown, 0);
  run.Run("{Enter}{Esc}{Enter}");  // and the list legend comes back with the next list
  EXPECT_EQ(TextAt(run.screen(), 13, 28, 11), "RIGHT ARROW");
  EXPECT_EQ(run.session.con.legendShown, 1);
}

TEST(FoodList, EnterChoosesTheHighlightedFood) {
  BrowseRun run;
  run.Run("{Enter}{PgDn}{Down}{Down}{Enter}");
  ASSERT_TRUE(run.result);
  EXPECT_EQ(run.result->record, 23);
  EXPECT_EQ(DescriptionText(run.result->food), "L FOOD 23" + std::string(22, ' '));
  EXPECT_EQ(run.result->food.calories, 2301);

  run.Run("{Down}{Enter}{Up}{Enter}");  // FRUITS: its last food, record 65
  ASSERT_TRUE(run.result);
  EXPECT_EQ(run.result->record, 65);
  EXPECT_EQ(run.state.categoryPosition, 3);
}

// The find line: "/" in the category menu and in the food list. "FOOD 07" is food 7 of DAIRY
// (record 7), of FRUITS (record 52) and of VEGETABLES (record 72), in that order of rank (the
// descriptions are equal, so the record numbers decide). Each Run enters the category menu
// afresh; the words searched last are kept with the browsing state.
TEST(FindLine, FromTheCategoryMenuShowsTheBestMatchHighlightedOnItsPage) {
  BrowseRun typing;
  typing.Run("/food 07");
  EXPECT_TRUE(test::RowsAre(typing.screen(), {{24, "FIND: food 07"}}));

  BrowseRun run;
  run.Run("/food 07{Enter}");
  EXPECT_TRUE(test::RowsAre(
      run.screen(),
      {{24, test::Line({{1, "FIND: FOOD 07"}, {39, "1 OF 3"}})},
       {9, "║POULTRY               ║      ENTER      ║D FOOD 07                      ║  701║"}}));
  EXPECT_EQ(run.HighlightRow(), 7);
  EXPECT_EQ(run.screen().At(9, 73).bg, 7);
  EXPECT_EQ(run.screen().At(2, 2).bg, 7);  // DAIRY highlighted on the left
  EXPECT_EQ(run.ListedRange(), (std::vector<int>{1, 20, 20}));

  BrowseRun keys;
  keys.Run("/food 07{Enter}{Down}");  // every key works as before, and blanks row 24
  EXPECT_EQ(keys.HighlightRow(), 8);
  EXPECT_EQ(test::Row(keys.screen(), 24), "");
  keys.Run("/food 07{Enter}{Enter}");  // the same words again: the next match, FRUITS' food 7
  ASSERT_TRUE(keys.result);
  EXPECT_EQ(keys.result->record, 52);
}

TEST(FindLine, NextMatchAcrossCategoriesAndWrap) {
  BrowseRun run;
  std::string keys = "{Enter}/food 07{Enter}";
  run.Run(keys);
  EXPECT_EQ(TextAt(run.screen(), 24, 39, 6), "1 OF 3");
  run.Run(keys + "/");  // the field opens with the words searched last
  EXPECT_EQ(test::Row(run.screen(), 24), "FIND: FOOD 07");

  struct Step {
    int categoryRow;
    const char* count;
  };
  const Step steps[] = {
      {3, "2 OF 3"},  // FRUITS, record 52
      {4, "3 OF 3"},  // VEGETABLES, record 72
      {2, "1 OF 3"},  // wrapped to DAIRY
  };
  BrowseRun next;
  keys = "{Enter}/food 07{Enter}";
  next.Run(keys);
  for (const Step& step : steps) {
    next.Run("/{Enter}");  // from the category menu, as each Run begins there
    EXPECT_EQ(TextAt(next.screen(), 24, 39, 6), step.count);
    EXPECT_EQ(next.state.categoryPosition, step.categoryRow);
    EXPECT_EQ(next.screen().At(step.categoryRow, 2).bg, 7) << step.count;
    EXPECT_EQ(next.ListedRange(), (std::vector<int>{1, 20, 20}));
    EXPECT_EQ(next.HighlightRow(), 7);
  }
  BrowseRun inList;  // from the food list, across categories
  inList.Run("{Enter}{PgDn}/food 07{Enter}/{Enter}/{Enter}/{Enter}");
  EXPECT_EQ(TextAt(inList.screen(), 24, 39, 6), "1 OF 3");
  EXPECT_EQ(inList.state.categoryPosition, 2);
  EXPECT_EQ(inList.screen().At(2, 2).bg, 7);
  EXPECT_EQ(inList.screen().At(3, 2).bg, 0);
  EXPECT_EQ(inList.screen().At(4, 2).bg, 0);
  EXPECT_EQ(inList.HighlightRow(), 7);

  BrowseRun paged;  // new words: the best match, on the run of 20 that holds it
  paged.Run("/food 25{Enter}");
  EXPECT_EQ(TextAt(paged.screen(), 24, 39, 6), "1 OF 1");
  EXPECT_EQ(paged.ListedRange(), (std::vector<int>{21, 40, 20}));
  EXPECT_EQ(paged.HighlightRow(), 5);
}

TEST(FindLine, NoMatchAndEscLeaveTheScreenAsItWas) {
  const std::string list = "{Enter}{PgDn}{Down}";
  BrowseRun run;
  run.Run(list);
  const Screen before = run.screen();
  run.Run(list + "/zzz{Enter}");
  EXPECT_EQ(test::Row(run.screen(), 24), "NO FOOD MATCHES: ZZZ");
  for (int row = 1; row <= 23; ++row)
    EXPECT_EQ(test::Row(run.screen(), row), test::Row(before, row));
  EXPECT_EQ(run.HighlightRow(), 2);
  run.Run(list + "/b{Bksp}, ,{Enter}");  // no word to search for
  EXPECT_EQ(test::Row(run.screen(), 24), "TYPE A WORD OF THE FOOD'S NAME");
  run.Run(list + "/food 07{Esc}");
  EXPECT_TRUE(run.screen() == before);
  run.Run(list + "/food 07{Esc}{Down}{Enter}");
  ASSERT_TRUE(run.result);
  EXPECT_EQ(run.result->record, 23);

  BrowseRun menu;
  menu.Run("");
  const Screen menuBefore = menu.screen();
  menu.Run("/zzz{Enter}");
  EXPECT_EQ(test::Row(menu.screen(), 24), "NO FOOD MATCHES: ZZZ");
  menu.Run("/zzz{Enter}{Esc}");
  EXPECT_FALSE(menu.ended);  // Esc after the message leaves the category menu as before
  menu.Run("/x{Esc}");
  EXPECT_TRUE(menu.screen() == menuBefore);
}

TEST(FindLine, SearchesTheUsersOwnFoods) {
  BrowseRun run;
  FoodsByCategory foods = BrowseFixtureFoods(0);
  foods[kSupplementaryCategory] = {test::MakeFixtureFood("my own bread", 0),
                                   test::MakeFixtureFood("my own rolls", 0)};
  run.bounds = test::WriteFoodFixture(run.dir.path(), foods);
  run.foods = FoodFile::Open(run.dir.path(), run.bounds);
  run.Run("/rolls{Enter}");
  EXPECT_EQ(run.state.categoryPosition, 23);
  EXPECT_EQ(TextAt(run.screen(), 4, 43, 12), "my own rolls");
  EXPECT_EQ(run.HighlightRow(), 2);
}

TEST(FoodList, LetterIndexValuesOutsideTheCategoryStartAtItsFirstFood) {
  BrowseRun run;
  SetIndexValue(run.dir, 2, 4, 200);  // D: past the whole database
  SetIndexValue(run.dir, 2, 5, 50);   // E: a food of FRUITS
  SetIndexValue(run.dir, 2, 6, 0);    // F: before the file
  for (const char* letter : {"D", "E", "F"}) {
    run.Run(std::string("{Enter}{PgDn}") + letter);
    EXPECT_EQ(run.ListedRange(), (std::vector<int>{1, 20, 20})) << letter;
  }
  SetIndexValue(run.dir, 2, 7, 45);  // G: the last food of DAIRY is inside
  run.Run("{Enter}G");
  EXPECT_EQ(run.ListedRange(), (std::vector<int>{45, 45, 1}));
}

TEST(FoodList, LetterJumpsReadTheIndexEachTime) {
  BrowseRun run;
  run.Run("{Enter}D");
  EXPECT_EQ(run.ListedRange(), (std::vector<int>{7, 26, 20}));
  run.dir.Write("FL.HDR", run.dir.Read("FL.HDR").substr(0, 52));  // record 2 gone
  EXPECT_EQ(MissingFileName([&] { run.Run("{Enter}D"); }), "FL.HDR");
}

TEST(FoodList, UserCategoryLetterSearch) {
  struct Case {
    int userFoods;
    const char* keys;  // after the category is opened
    std::vector<int> shown;
  };
  const Case cases[] = {
      {5, "M", {1, 5, 5}},  // one page: nowhere to go
      {5, "{Down}{Down}a", {1, 5, 5}},
      {45, "A", {1, 20, 20}},
      {45, "P", {21, 40, 20}},  // P FOOD 31 and 32
      {45, "p", {21, 40, 20}},
      {45, "J", {1, 20, 20}},  // J FOOD 19, 20 end the first page
      {45, "K", {21, 40, 20}},
      {45, "Z", {41, 45, 5}},  // after every food: the last page
      {45, "{End}C", {1, 20, 20}},
      {45, "{End}U", {41, 45, 5}},
      {45, "{End}T", {21, 40, 20}},
      {45, "{End}L", {21, 40, 20}},
      {45, "{PgDn}A", {1, 20, 20}},
      {45, "{PgDn}V", {41, 45, 5}},
      {45, "1", {1, 20, 20}},  // not a letter: nothing moves
  };
  for (const Case& c : cases) {
    BrowseRun run(c.userFoods);
    run.Run(std::string("{Up}{Enter}") + c.keys);
    EXPECT_EQ(run.ListedRange(), c.shown) << c.userFoods << " foods, " << c.keys;
    EXPECT_EQ(run.HighlightRow(), 1) << c.userFoods << " foods, " << c.keys;
  }
}

TEST(FoodList, ValueTooWideForTheColumnKeepsTheFrame) {
  BrowseRun run;
  run.state.shownNutrient = 9;  // vitamin A
  run.Run("{Down}{Down}{Down}{Enter}{Down}{Down}");
  EXPECT_EQ(TextAt(run.screen(), 5, 43, 38), "B FOOD 03                      ║1.0E5║");
  EXPECT_EQ(TextAt(run.screen(), 4, 75, 6), "  209║");
  EXPECT_EQ(TextAt(run.screen(), 6, 1, 1), "║");  // nothing ran on into the category menu
  EXPECT_EQ(Row(run.screen(), 6).substr(0, 15), "║SEEDS & NUTS");
  EXPECT_EQ(run.HighlightRow(), 3);
}

TEST(FoodList, ValueFieldText) {
  struct Case {
    int k;
    int32_t stored;
    const char* text;
  };
  const Case cases[] = {
      {9, 99999, "99999"},       {9, 100000, "1.0E5"}, {9, 2147483647, "2.1E9"},
      {9, -2147483647, " -2E9"}, {1, -32768, " -3E4"}, {1, -9999, "-9999"},
      {2, 9999, "999.9"},        {2, 10000, "1.0E3"},  {2, 32767, "3.3E3"},
      {11, 9999, "99.99"},       {11, 10000, "1.0E2"}, {2, -999, "-99.9"},
      {2, -1000, " -1E2"},       {11, -999, "-9.99"},  {1, 0, "    0"},
  };
  for (const Case& c : cases) {
    FoodRecord food;
    NutrientTable()[size_t(c.k)].store(food, c.stored);
    EXPECT_EQ(ValueFieldText(food, c.k), c.text) << c.k << " " << c.stored;
  }
}

TEST(FoodList, FileCutShortWhileBrowsingIsAMissingFile) {
  BrowseRun run;
  run.Run("{Enter}");
  std::filesystem::resize_file(run.dir / "FLFOOD.DAT", 30 * kFoodRecordLength);
  EXPECT_EQ(MissingFileName([&] { run.Run("{Enter}{PgDn}"); }), "FLFOOD.DAT");
}

TEST(FoodPage, FillReadsOnlyInsideTheCategory) {
  BrowseRun run;
  CategoryRange dairy{1, 46};
  struct Case {
    long r0;
    long first, last;
  };
  const Case cases[] = {{0, 1, 20},  {-5, 1, 20},  {44, 45, 45},
                        {45, 1, 20}, {300, 1, 20}, {25, 26, 45}};
  for (const Case& c : cases) {
    FoodPage page = FillFoodPage(run.foods, dairy, c.r0);
    EXPECT_EQ(page.FirstShown(), c.first) << c.r0;
    EXPECT_EQ(page.lastShown, c.last) << c.r0;
    EXPECT_EQ(DescriptionText(page.Row(page.count)).substr(7, 2),
              (c.last < 10 ? "0" : "") + std::to_string(c.last));
  }
}

// FL.HDR record 1 as 23 bounds.
std::string BoundsRecord(const std::array<long, 24>& first) {
  std::vector<uint8_t> bytes(kFoodIndexRecordLength, 0);
  for (int i = 1; i <= 23; ++i) PutI16(bytes, size_t(i - 1) * 2, int16_t(first[size_t(i)]));
  return std::string(bytes.begin(), bytes.end());
}

TEST(FoodIndexBounds, BoundsOutOfOrderAreADamagedIndex) {
  std::array<long, 24> sound{};
  for (int i = 1; i <= 23; ++i) sound[size_t(i)] = 10 * i - 9;  // 1, 11, ... 221
  struct Case {
    const char* what;
    int entry;
    long value;
    bool damaged;
  };
  const Case cases[] = {
      {"sound", 1, 1, false},
      {"empty categories", 5, 31, false},
      {"empty user category", 23, 211, false},
      {"first entry 0", 1, 0, true},
      {"first entry negative", 1, -3, true},
      {"a category ends before it starts", 7, 40, true},
      {"the end before the user category", 23, 200, true},
      {"an entry past the next", 12, 500, true},
  };
  for (const Case& c : cases) {
    test::TempFolder dir;
    std::array<long, 24> first = sound;
    first[size_t(c.entry)] = c.value;
    dir.Write("FL.HDR", BoundsRecord(first));
    CategoryBounds loaded;
    std::string missing = MissingFileName([&] { loaded = LoadCategoryBounds(dir.path()); });
    EXPECT_EQ(missing, c.damaged ? "FL.HDR" : "") << c.what;
    if (!c.damaged) {
      EXPECT_EQ(loaded.first, first) << c.what;
    }
  }
}

TEST(FoodIndexBounds, ShippedIndexIsSound) {
  const std::filesystem::path data = std::filesystem::path(FL_SOURCE_DIR) / "data";
  CategoryBounds bounds = LoadCategoryBounds(data);
  EXPECT_EQ(bounds.Begin(1), 1);
  EXPECT_EQ(bounds.End(kSupplementaryCategory),
            RecordCount(data / kFoodFileName, kFoodRecordLength) + 1);
}

}  // namespace
}  // namespace fl
