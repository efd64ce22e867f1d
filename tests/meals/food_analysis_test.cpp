// Food analysis from the main menu: the new meal, the menu-file question and list, reading a
// file into the planning screen, the failures on the way, and a whole meal planned, saved, read
// back and changed.
#include "meals/food_analysis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "food_analysis_run.h"
#include "fooddb/supplement_rewrite.h"
#include "meals/menu_file_list.h"
#include "support/screen_match.h"

namespace fl {
namespace {

using test::FoodAnalysisRun;
using test::ItemRow;
using test::Line;
using test::RowsAre;
using test::TextAt;

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}
std::string ItemAt(const FoodAnalysisRun& run, int row) {
  return Trimmed(TextAt(run.screen(), row, 1, 41));
}
bool Highlighted(const FoodAnalysisRun& run, int row, int column) {
  return run.screen().At(row, column).bg == 7;
}

// One ounce of ALPHA 01 (28 kcal); 2 ounces of MIKE 03 (172 kcal).
constexpr char kAlphaMenu[] = "1,\"01-01-1980\"\r\n1,1\r\n";
constexpr char kMikeMenu[] = "1,\"02-02-1990\"\r\n9,2\r\n";
constexpr char kQuestion[] = "READ FOOD MENU FILE (Y/N)?";

// The state a meal planned earlier in the run leaves behind.
void EarlierMeal(FoodAnalysisRun& run) {
  run.SetMeal({{9, 2}, {1, 1}});
  run.ctx.foods.reset();
  run.browse.categoryPosition = 7;
}

TEST(StartFoodAnalysis, WithoutMenuFilesStartsANewMealAtTheCategories) {
  FoodAnalysisRun run;
  EarlierMeal(run);
  EXPECT_FALSE(run.Run(""));
  EXPECT_EQ(run.meal.menu.count, 0);
  EXPECT_EQ(run.meal.menu.dateText, test::kToday);
  EXPECT_EQ(run.meal.totals, Composition{});
  EXPECT_EQ(run.meal.shown, Composition{});
  EXPECT_EQ(run.browse.categoryPosition, 2);
  EXPECT_TRUE(run.ctx.foods);           // the category selection holds FLFOOD.DAT
  EXPECT_TRUE(Highlighted(run, 2, 2));  // DAIRY
  EXPECT_EQ(Trimmed(TextAt(run.screen(), 2, 2, 22)), "DAIRY");
}

TEST(StartFoodAnalysis, OneFileIsHighlightedWhileTheQuestionIsAsked) {
  FoodAnalysisRun run;
  EarlierMeal(run);
  run.folder.Write("LUNCH.MNU", kAlphaMenu);
  EXPECT_FALSE(run.Run(""));
  EXPECT_TRUE(RowsAre(run.screen(), {{1, "╔════════════╗"},
                                     {2, "║LUNCH.MNU   ║"},
                                     {3, "╚════════════╝"},
                                     {16, Line({{31, kQuestion}})}}));
  EXPECT_TRUE(Highlighted(run, 2, 2));
  EXPECT_TRUE(Highlighted(run, 2, 13));
  EXPECT_EQ(run.screen().CursorRow(), 16);
  EXPECT_EQ(run.screen().CursorColumn(), 57);
  EXPECT_EQ(run.meal.menu.count, 0);  // the new meal is started before the question
  EXPECT_FALSE(run.ctx.foods);
}

TEST(StartFoodAnalysis, YesReadsTheOneFileAtOnceIntoThePlanningScreen) {
  FoodAnalysisRun run;
  run.folder.Write("LUNCH.MNU", kMikeMenu);
  EXPECT_FALSE(run.Run("Y{Enter}"));
  EXPECT_EQ(ItemAt(run, 7), ItemRow("MIKE 03", " 2.0", " 172"));
  EXPECT_EQ(run.meal.menu.dateText, "02-02-1990");
  EXPECT_EQ(run.meal.menu.countRead, 1);
  EXPECT_EQ(run.meal.totals.Calories(), 172);
  EXPECT_EQ(Trimmed(TextAt(run.screen(), 23, 1, 80)), Line({{20, "MORE FOOD (Y/N)?"}}));
  EXPECT_TRUE(run.ctx.foods);
}

TEST(StartFoodAnalysis, NoStartsANewMealAndEscGoesBackToTheMainMenu) {
  FoodAnalysisRun no;
  no.folder.Write("LUNCH.MNU", kAlphaMenu);
  EXPECT_FALSE(no.Run("N{Enter}"));
  EXPECT_EQ(Trimmed(TextAt(no.screen(), 2, 2, 22)), "DAIRY");
  EXPECT_EQ(no.meal.menu.count, 0);

  FoodAnalysisRun esc;
  esc.folder.Write("LUNCH.MNU", kAlphaMenu);
  EXPECT_TRUE(esc.Run("{Esc}"));
  EXPECT_FALSE(esc.ctx.foods);
  EXPECT_EQ(esc.meal.menu.count, 0);
}

TEST(StartFoodAnalysis, EscInTheCategoryMenuOfAnEmptyMealGoesBackToTheMainMenu) {
  FoodAnalysisRun run;
  EXPECT_TRUE(run.Run("{Esc}"));
  EXPECT_FALSE(run.ctx.foods);
}

TEST(StartFoodAnalysis, WithSeveralFilesNoneIsHighlightedUntilYes) {
  FoodAnalysisRun run;
  run.folder.Write("ALPHA.MNU", kAlphaMenu);
  run.folder.Write("MIKE.MNU", kMikeMenu);
  const std::vector<std::string> names = ListMenuFiles(run.folder.path());
  run.Run("");
  EXPECT_TRUE(RowsAre(
      run.screen(), {{2, "║" + names[0] + "║"}, {3, "║" + names[1] + "║"}, {4, "╚════════════╝"}}));
  EXPECT_FALSE(Highlighted(run, 2, 2));
  EXPECT_FALSE(Highlighted(run, 3, 2));

  FoodAnalysisRun chose;
  chose.folder.Write("ALPHA.MNU", kAlphaMenu);
  chose.folder.Write("MIKE.MNU", kMikeMenu);
  chose.Run("Y{Enter}");
  EXPECT_TRUE(Highlighted(chose, 2, 2));
  EXPECT_FALSE(Highlighted(chose, 3, 2));

  FoodAnalysisRun second;
  second.folder.Write("ALPHA.MNU", kAlphaMenu);
  second.folder.Write("MIKE.MNU", kMikeMenu);
  second.Run("Y{Enter}{Down}{Enter}");
  EXPECT_EQ(ItemAt(second, 7), names[1] == "MIKE.MNU    " ? ItemRow("MIKE 03", " 2.0", " 172")
                                                          : ItemRow("ALPHA 01", " 1.0", "  28"));
}

// 25 menu files: the list pages by 20 with the rules of Up and Down.
struct TwentyFiveFiles : ::testing::Test {
  std::unique_ptr<FoodAnalysisRun> Choosing(const std::string& keys) {
    auto run = std::make_unique<FoodAnalysisRun>();
    for (int i = 1; i <= 25; ++i)
      run->folder.Write("M" + std::to_string(100 + i) + ".MNU", kAlphaMenu);
    names = ListMenuFiles(run->folder.path());
    run->Run("Y{Enter}" + keys);
    return run;
  }
  // The list rows 2..21 for page `offset` with the name at `position` highlighted.
  void ExpectPage(const FoodAnalysisRun& run, int offset, int position) {
    for (int r = 1; r <= 20; ++r) {
      const size_t n = size_t(offset + r);
      const std::string field = n <= names.size() ? names[n - 1] : std::string(12, ' ');
      EXPECT_EQ(TextAt(run.screen(), r + 1, 2, 12), field) << "row " << r + 1;
      EXPECT_EQ(Highlighted(run, r + 1, 2), r == position) << "row " << r + 1;
    }
    EXPECT_EQ(Trimmed(TextAt(run.screen(), 22, 1, 14)), "╚════════════╝");
  }
  static std::string Downs(int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += "{Down}";
    return keys;
  }
  std::vector<std::string> names;
};

TEST_F(TwentyFiveFiles, TheFirstPageShowsNames1To20) {
  ExpectPage(*Choosing(""), 0, 1);
}

TEST_F(TwentyFiveFiles, DownOnName20ShowsNames21To25AndBlanks) {
  ExpectPage(*Choosing(Downs(20)), 20, 1);
}

TEST_F(TwentyFiveFiles, DownPastName25ReturnsToName1) {
  ExpectPage(*Choosing(Downs(25)), 0, 1);
}

TEST_F(TwentyFiveFiles, UpOnName21GoesToName1AndUpOnName1StaysThere) {
  ExpectPage(*Choosing(Downs(20) + "{Up}"), 0, 1);
  ExpectPage(*Choosing("{Up}{Up}"), 0, 1);
}

TEST_F(TwentyFiveFiles, OtherKeysOnlyRedrawTheList) {
  ExpectPage(*Choosing("{Down}{Down}{Left}{Right}{PgUp}{PgDn}{Home}{End}5xQ"), 0, 3);
}

TEST_F(TwentyFiveFiles, EnterReadsTheNameChosenOnTheSecondPage) {
  auto run = Choosing(Downs(22) + "{Enter}");
  EXPECT_EQ(ItemAt(*run, 7), ItemRow("ALPHA 01", " 1.0", "  28"));
  EXPECT_EQ(run->meal.menu.count, 1);
}

TEST(ReadingAMenuFile, AFailureWithSeveralFilesSaysSoAndOffersTheListAgain) {
  FoodAnalysisRun run;
  run.folder.Write("BAD.MNU", "2,\"01-01-1980\"\r\n1,1\r\n");  // one line short
  run.folder.Write("GOOD.MNU", kMikeMenu);
  const std::vector<std::string> names = ListMenuFiles(run.folder.path());
  const int bad = names[0] == "BAD.MNU     " ? 0 : 1;
  run.Run("Y{Enter}" + std::string(bad == 0 ? "" : "{Down}") + "{Enter}");
  EXPECT_TRUE(RowsAre(run.screen(), {{20, Line({{31, "FOOD MENU FILE \"BAD.MNU     \""}})},
                                     {21, " DOES NOT EXIST"}}));
  EXPECT_TRUE(Highlighted(run, 2, 2));  // the first page, position 1
  EXPECT_FALSE(Highlighted(run, 3, 2));
  EXPECT_EQ(run.meal.menu.count, 0);
  EXPECT_FALSE(run.ctx.foods);
}

// A menu saved before the user deleted one of their own foods names a record beyond the
// database (the deleted food's old record still lies in FLFOOD.DAT behind the end). It is read:
// that item has a blank description and zero values, the other items are whole.
TEST(ReadingAMenuFile, AnItemBeyondTheDatabaseIsReadAsAnEmptyItem) {
  FoodAnalysisRun run;
  run.bounds = test::WriteStandardFoodFixture(run.folder.path(), 2);  // records 64 and 65
  ASSERT_TRUE(RewriteSupplementary(run.folder.path(), run.bounds, SupplementOperation::Delete, 65,
                                   FoodRecord{})
                  .ok);
  ASSERT_EQ(run.bounds.End(kSupplementaryCategory), 65);
  run.folder.Write("LUNCH.MNU", "2,\"01-01-1980\"\r\n1,1\r\n65,2\r\n");
  EXPECT_FALSE(run.Run("Y{Enter}"));
  EXPECT_EQ(ItemAt(run, 7), ItemRow("ALPHA 01", " 1.0", "  28"));
  EXPECT_EQ(ItemAt(run, 8), ItemRow("", " 2.0", "   0"));
  EXPECT_EQ(run.meal.menu.count, 2);
  EXPECT_EQ(run.meal.totals.Calories(), 28);
}

TEST(ReadingAMenuFile, AFailureWithTheOnlyFileGoesBackToTheMainMenuAfterEnter) {
  FoodAnalysisRun waiting;
  // A record no food database can hold.
  waiting.folder.Write("BAD.MNU", "1,\"01-01-1980\"\r\n99999,1\r\n");
  EXPECT_FALSE(waiting.Run("Y{Enter}"));
  EXPECT_TRUE(RowsAre(waiting.screen(), {{20, Line({{31, "FOOD MENU FILE \"BAD.MNU     \""}})},
                                         {21, " DOES NOT EXIST"},
                                         {22, Line({{31, "PRESS ENTER TO CONTINUE."}})}}));

  FoodAnalysisRun run;
  run.folder.Write("BAD.MNU", "1,\"01-01-1980\"\r\n99999,1\r\n");
  EXPECT_TRUE(run.Run("Y{Enter}{Enter}"));
  EXPECT_EQ(run.meal.menu.count, 0);
  EXPECT_FALSE(run.ctx.foods);
}

TEST(ReadingAMenuFile, AMissingFoodFileAfterAGoodReadEndsTheProgram) {
  FoodAnalysisRun run;
  run.folder.Write("LUNCH.MNU", kAlphaMenu);
  std::filesystem::remove(run.folder / "FLFOOD.DAT");
  try {
    run.Run("Y{Enter}");
    ADD_FAILURE() << "no MissingFile";
  } catch (const MissingFile& missing) {
    EXPECT_EQ(missing.name, "FLFOOD.DAT");
  }
}

// Keys from the category menu (DAIRY highlighted at first) to an accepted food: `down` times
// Down to the category, Enter, `row - 1` times Down to the food, Enter, the measure and amount,
// then Y to ACCEPT DATA.
std::string AddFood(int down, int row, std::string_view measure, std::string_view amount) {
  std::string keys;
  for (int i = 0; i < down; ++i) keys += "{Down}";
  keys += "{Enter}";
  for (int i = 1; i < row; ++i) keys += "{Down}";
  keys += "{Enter}" + std::string(measure) + "{Enter}" + std::string(amount) + "{Enter}Y{Enter}";
  return keys;
}

TEST(FoodAnalysisCycle, EscAtTheAcceptanceScreenAddsNothing) {
  FoodAnalysisRun run;
  EXPECT_FALSE(run.Run("{Enter}{Enter}{Esc}"));
  EXPECT_EQ(run.meal.menu.count, 0);
  EXPECT_EQ(Trimmed(TextAt(run.screen(), 2, 2, 22)), "DAIRY");  // the category menu again
}

TEST(FoodAnalysisCycle, EscInTheCategoryMenuReturnsToThePlanningScreenOnceTheMealHasFood) {
  FoodAnalysisRun run;
  EXPECT_FALSE(run.Run(AddFood(0, 1, "", "1") + "Y{Enter}{Esc}"));
  EXPECT_EQ(ItemAt(run, 7), ItemRow("ALPHA 01", " 1.0", "  28"));
  EXPECT_EQ(Trimmed(TextAt(run.screen(), 23, 1, 80)), Line({{20, "MORE FOOD (Y/N)?"}}));
}

TEST(FoodAnalysisCycle, DeletingThenAddingAFoodKeepsTheDateOfTheMenuRead) {
  FoodAnalysisRun run;
  run.folder.Write("LUNCH.MNU", "2,\"01-01-1980\"\r\n1,1\r\n5,.5\r\n");
  // Read it, delete item 1 in edit mode, add ALPHA 01 again, save as BACKUP without editing.
  EXPECT_TRUE(run.Run("Y{Enter}N{Enter}Y{Enter}D{Enter}E{Enter}Y{Enter}" + AddFood(0, 1, "", "1") +
                      "N{Enter}N{Enter}N{Enter}"));
  EXPECT_EQ(run.File("BACKUP.MNU"), "2,\"01-01-1980\"\r\n5,.5\r\n1,1\r\n");
}

// A meal of three foods planned from the categories, saved, read back at the next start and one
// amount changed; the figures worked out by hand from the fixture's values per 100 g.
TEST(FoodAnalysisCycle, PlanSaveReadBackAndChangeAMeal) {
  FoodAnalysisRun run;
  // 3.5 oz of ALPHA 01; half a cup (4 oz) of BRAVO 02; 4 tablespoons (2 oz) of MIKE 03.
  const std::string plan = AddFood(0, 1, "", "3.5") + "Y{Enter}" + AddFood(1, 2, "c", ".5") +
                           "Y{Enter}" + AddFood(1, 3, "TA", "4") + "N{Enter}N{Enter}" +
                           "Y{Enter}MEAL1{Enter}";
  ASSERT_TRUE(run.Run(plan));
  EXPECT_EQ(run.File("MEAL1.MNU"), "3,\"04-01-1989\"\r\n1,3.5\r\n5,4\r\n9,2\r\n");
  // kcal 101 + floor(201 * 4 / 3.5) = 229 + floor(301 * 2 / 3.5) = 172.
  EXPECT_EQ(run.meal.totals.Calories(), 502);

  // The next day: read it back, change BRAVO 02 to 1 ounce, replace the file.
  run.ctx.today = "04-02-1989";
  ASSERT_FALSE(run.Run("Y{Enter}"));
  EXPECT_EQ(ItemAt(run, 7), ItemRow("ALPHA 01", " 3.5", " 101"));
  EXPECT_EQ(ItemAt(run, 8), ItemRow("BRAVO 02", " 4.0", " 229"));
  EXPECT_EQ(ItemAt(run, 9), ItemRow("MIKE 03", " 2.0", " 172"));
  EXPECT_EQ(Trimmed(TextAt(run.screen(), 1, 1, 80)),
            Line({{16, "SUMMARY OF FOOD AND COMPOSITION FOR 04-01-1989"}}));
  EXPECT_EQ(run.meal.totals.Calories(), 502);

  ASSERT_TRUE(
      run.Run("Y{Enter}N{Enter}Y{Enter}{Down}C{Enter}{Enter}1{Enter}E{Enter}N{Enter}"
              "Y{Enter}MEAL1{Enter}Y{Enter}"));
  EXPECT_EQ(run.File("MEAL1.MNU"), "3,\"04-02-1989\"\r\n1,3.5\r\n5,1\r\n9,2\r\n");
  EXPECT_EQ(ItemAt(run, 7), ItemRow("ALPHA 01", " 3.5", " 101"));
  EXPECT_EQ(ItemAt(run, 8), ItemRow("BRAVO 02", " 1.0", "  57"));
  EXPECT_EQ(ItemAt(run, 9), ItemRow("MIKE 03", " 2.0", " 172"));
  // kcal 101 + floor(201 / 3.5) = 57 + 172; protein 10.2 + floor(202 / 3.5) / 10 = 5.7 + 17.2 g
  // (floor(302 * 2 / 3.5) = 172 tenths); its %RDA the sum of 10.2, 5.7 and 17.2 × 100 / 45.
  const Composition& totals = run.meal.totals;
  EXPECT_EQ(totals.Calories(), 330);
  EXPECT_FLOAT_EQ(totals.amount[2], 33.1f);
  EXPECT_NEAR(totals.rda[1], 22.66667 + 12.66667 + 38.22222, 1e-4);
  EXPECT_EQ(TextAt(run.screen(), 7, 61, 5), "  330");
  EXPECT_EQ(TextAt(run.screen(), 8, 63, 5), " 33.1");
  EXPECT_EQ(TextAt(run.screen(), 8, 75, 5), " 73.6");
}

}  // namespace
}  // namespace fl
