// The supplement screen: the operation menu, the list of the user's foods with its paging, and
// the empty category.
#include "fooddb/supplement_list.h"

#include <gtest/gtest.h>

#include "supplement_run.h"
#include "support/screen_match.h"

namespace fl {
namespace {

using test::kAppend;
using test::kChange;
using test::kDelete;
using test::kInsert;
using test::SupplementRun;
using test::TextAt;

// The user's foods "FOOD 01" .. "FOOD nn", in that order from record 64.
SupplementRun RunWithFoods(int n) {
  FoodsByCategory foods = test::StandardFixtureFoods();
  for (int i = 1; i <= n; ++i)
    foods[22].push_back(
        test::MakeFixtureFood(std::string("FOOD ") + (i < 10 ? "0" : "") + std::to_string(i), 0));
  return SupplementRun(foods);
}

// The list rows 3..22 as trimmed descriptions, and the highlighted row (0: none).
struct ShownList {
  std::vector<std::string> rows;
  int highlight = 0;
};
ShownList ListOnScreen(const Screen& screen) {
  ShownList shown;
  for (int row = 3; row <= 22; ++row) {
    std::string text = TextAt(screen, row, 13, 31);
    text.erase(text.find_last_not_of(' ') + 1);
    if (!text.empty()) shown.rows.push_back(text);
    if (screen.At(row, 13).bg == 7) shown.highlight = row - 2;
  }
  return shown;
}

TEST(SupplementScreen, OperationMenuDrawn) {
  SupplementRun run;
  run.Run("");
  EXPECT_TRUE(test::ScreenIs(run.screen(),
                             "                        SUPPLEMENT FOOD DATA MANAGEMENT\n"
                             "\n\n\n\n\n\n\n"
                             "╔══════╗\n"
                             "║APPEND║\n"
                             "║INSERT║\n"
                             "║CHANGE║\n"
                             "║DELETE║\n"
                             "╚══════╝\n"));
  EXPECT_EQ(run.screen().At(10, 2).bg, 7);  // APPEND highlighted
  EXPECT_EQ(run.screen().At(11, 2).bg, 0);
}

TEST(SupplementScreen, MenuWrapsAndEscLeaves) {
  struct Case {
    const char* keys;
    int highlighted;
  } cases[] = {{"{Down}", 11}, {"{Up}", 13}, {"{Down}{Down}{Down}{Down}", 10}, {"x5{Right}", 10}};
  for (const Case& c : cases) {
    SupplementRun run;
    EXPECT_FALSE(run.Run(c.keys));
    for (int row = 10; row <= 13; ++row)
      EXPECT_EQ(run.screen().At(row, 2).bg, row == c.highlighted ? 7 : 0) << c.keys;
  }
  SupplementRun run;
  EXPECT_TRUE(run.Run("{Down}{Esc}"));
}

// INSERT, CHANGE and DELETE need a food; APPEND does not.
TEST(SupplementScreen, EmptyCategory) {
  for (const char* keys : {kInsert, kChange, kDelete}) {
    SupplementRun run;
    run.Run(keys);
    EXPECT_EQ(TextAt(run.screen(), 10, 20, 15), "NO DATA IN FILE") << keys;
    EXPECT_EQ(run.screen().At(10, 2).bg, 7) << keys;    // back at the menu on APPEND
    EXPECT_EQ(run.screen().At(2, 12).ch, ' ') << keys;  // no list
  }
  SupplementRun run;
  run.Run(kAppend);
  EXPECT_EQ(TextAt(run.screen(), 2, 12, 1), "╔");
  EXPECT_TRUE(ListOnScreen(run.screen()).rows.empty());
}

TEST(SupplementScreen, PickListHighlightsAndWraps) {
  SupplementRun run(3);
  run.Run(kDelete);
  EXPECT_TRUE(test::RowsAre(run.screen(), {{2, "           ╔═══════════════════════════════╗"},
                                           {3, "           ║USER FOOD 1                    ║"},
                                           {5, "           ║USER FOOD 3                    ║"},
                                           {6, "           ║                               ║"},
                                           {10, "║APPEND║   ║                               ║"},
                                           {23, "           ╚═══════════════════════════════╝"}}));
  EXPECT_EQ(ListOnScreen(run.screen()).highlight, 1);
  struct Case {
    const char* keys;
    int highlight;
  } cases[] = {{"{Up}", 3}, {"{Down}{Down}{Down}", 1}, {"{Down}{Left}{Home}{End}5a", 2}};
  for (const Case& c : cases) {
    SupplementRun moved(3);
    moved.Run(std::string(kDelete) + c.keys);
    EXPECT_EQ(ListOnScreen(moved.screen()).highlight, c.highlight) << c.keys;
  }
}

TEST(SupplementScreen, AppendShowsTheFirstPageWithoutHighlight) {
  SupplementRun run = RunWithFoods(25);
  run.Run(kAppend);
  ShownList shown = ListOnScreen(run.screen());
  ASSERT_EQ(shown.rows.size(), 20u);
  EXPECT_EQ(shown.rows.front(), "FOOD 01");
  EXPECT_EQ(shown.rows.back(), "FOOD 20");
  EXPECT_EQ(shown.highlight, 0);
}

// 21 foods: PgDn shows one food, PgDn again the first page; PgUp from the first page the last.
TEST(SupplementScreen, TwentyOneFoodsPage) {
  struct Case {
    const char* keys;
    std::vector<std::string> first;  // first and last row shown
    size_t rows;
  } cases[] = {
      {"", {"FOOD 01", "FOOD 20"}, 20},
      {"{PgDn}", {"FOOD 21", "FOOD 21"}, 1},
      {"{PgDn}{PgDn}", {"FOOD 01", "FOOD 20"}, 20},
      {"{PgUp}", {"FOOD 21", "FOOD 21"}, 1},
      {"{PgUp}{PgUp}", {"FOOD 01", "FOOD 20"}, 20},
      {"{Down}{PgDn}", {"FOOD 21", "FOOD 21"}, 1},
  };
  for (const Case& c : cases) {
    SupplementRun run = RunWithFoods(21);
    run.Run(std::string(kChange) + c.keys);
    ShownList shown = ListOnScreen(run.screen());
    ASSERT_EQ(shown.rows.size(), c.rows) << c.keys;
    EXPECT_EQ(shown.rows.front(), c.first[0]) << c.keys;
    EXPECT_EQ(shown.rows.back(), c.first[1]) << c.keys;
    EXPECT_EQ(shown.highlight, 1) << c.keys;
  }
  // Enter on the one food of the second page picks record 84.
  SupplementRun run = RunWithFoods(21);
  run.Run(std::string(kDelete) + "{PgDn}{Enter}");
  EXPECT_EQ(run.UserFoods().size(), 20u);
  EXPECT_EQ(run.UserFoods().back(), "FOOD 20");
}

// Esc in the list starts the screen again; nothing is written.
TEST(SupplementScreen, EscInTheListWritesNothing) {
  SupplementRun run(2);
  const std::string food = run.File("FLFOOD.DAT");
  run.Run(std::string(kDelete) + "{Down}{Esc}");
  EXPECT_EQ(run.File("FLFOOD.DAT"), food);
  EXPECT_FALSE(run.folder.Exists("FLUSER.DAT"));
  EXPECT_EQ(run.screen().At(2, 12).ch, ' ');
  EXPECT_EQ(run.screen().At(10, 2).bg, 7);
}

}  // namespace
}  // namespace fl
