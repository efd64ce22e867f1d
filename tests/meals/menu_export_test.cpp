// A saved menu for other programs: byte for byte, and with the planning screen's figures.
#include "meals/menu_export.h"

#include <gtest/gtest.h>

#include "food_analysis_run.h"

namespace fl {
namespace {

constexpr char kHeader[] =
    "record,description,ounces,grams,calories_kcal,protein_g,carbohydrates_g,fat_g,fiber_g,"
    "cholesterol_mg,sodium_mg,potassium_mg,vitamin_a_iu,vitamin_c_mg,thiamine_mg,riboflavin_mg,"
    "niacin_mg,calcium_mg,iron_mg,phosphorus_mg\r\n";

// ALPHA 01 for 100 g and MIKE 01 for one teaspoon (314 mg calcium a 100 g: 14.95, shown 14).
constexpr char kLunch[] = "2,\"04-01-1989\"\r\n1,3.5\r\n3,.1666667\r\n";

// One table row per menu item, then a TOTAL row and a % RDA row; the % RDA cells stay empty for
// the seven nutrients without an RDA. Grams are the ounces divided by 0.035, so 0.1666667 ounce
// gives 4.76, shown as 4.8. TOTAL sums the shown item figures: calories 101 + 14 = 115. Protein %
// RDA is 11.6 × 100 / 45 = 25.78, shown as 25.8.
TEST(MenuExport, ItemsTotalsAndRdaAsCsv) {
  test::FoodAnalysisRun run;
  run.folder.Write("LUNCH.MNU", kLunch);
  // The same file is found from the bare name, where .MNU is added, from the full name, and from
  // the name with a lower-case extension. Each name must give the same table.
  for (const char* name : {"LUNCH", "LUNCH.MNU", "LUNCH.mnu"}) {
    DataTable t;
    IoStatus st = MenuTable(run.folder.path(), name, t);
    ASSERT_TRUE(st) << st.message;
    EXPECT_EQ(CsvText(t),
              std::string(kHeader) +
                  "1,ALPHA 01,3.5,100.0,101,10.2,10.3,10.4,10.5,106,107,108,109,110,1.11,1.12,"
                  "11.3,114,11.5,116\r\n"
                  "3,MIKE 01,0.1666667,4.8,14,1.4,1.4,1.4,1.4,14,14,14,1904,14,0.14,0.14,1.4,14,"
                  "1.5,15\r\n"
                  ",TOTAL,,,115,11.6,11.7,11.8,11.9,120,121,122,2013,124,1.25,1.26,12.7,128,13.0,"
                  "131\r\n"
                  ",% RDA,,,,25.8,,,,,,,40.3,206.7,83.3,74.1,63.5,12.8,72.2,13.1\r\n");
  }
}

// Joins the screen characters of one row from column from to column to, both included, and trims
// the blanks at both ends. A span that is all blanks gives an empty string.
std::string Cells(const Screen& screen, int row, int from, int to) {
  std::string text;
  for (int c = from; c <= to; ++c) text += char(screen.At(row, c).ch);
  const size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The TOTAL and % RDA rows hold what the planning screen's panel shows for the same meal.
TEST(MenuExport, FiguresAreThePlanningScreens) {
  // The file and the planned meal hold the same three items at the same amounts, so the table and
  // the panel describe one meal.
  test::FoodAnalysisRun run;
  run.folder.Write("LUNCH.MNU", "3,\"04-01-1989\"\r\n2,8\r\n30,1.5\r\n60,.1666667\r\n");
  run.Plan({{2, 8}, {30, 1.5f}, {60, 0.1666667f}}, "");
  DataTable t;
  ASSERT_TRUE(MenuTable(run.folder.path(), "LUNCH", t));
  // Three item rows come first, at rows 0 to 2, so the TOTAL row is row 3 and the % RDA row is row
  // 4.
  const auto& total = t.rows[3];
  const auto& rda = t.rows[4];
  // Nutrient k is in table column 3 + k, after record, description, ounces and grams. On the panel
  // it is on screen row 6 + k, with the total in columns 59 to 68 and the % RDA in columns 75 to
  // 79.
  for (int k = 1; k <= kNutrientRows; ++k) {
    EXPECT_EQ(total[size_t(3 + k)].text, Cells(run.screen(), 6 + k, 59, 68)) << k;
    EXPECT_EQ(rda[size_t(3 + k)].text, Cells(run.screen(), 6 + k, 75, 79)) << k;
  }
  // The first item's description comes from the food file for record 2.
  EXPECT_EQ(t.rows[0][1].text, "BRAVO 01");
}

// Every failure returns a false status with one exact message. An empty content means no file is
// written at all.
TEST(MenuExport, MissingOrDamagedMenus) {
  struct Case {
    const char* what;
    std::string name;
    std::string content;  // empty: no file
    std::string message;
  } cases[] = {
      {"no such menu", "DINNER", "", "FOOD MENU FILE \"DINNER.MNU\" DOES NOT EXIST"},
      {"not a menu", "LUNCH", "hello\r\n",
       "FOOD MENU FILE \"LUNCH.MNU\" CANNOT BE READ: IT IS NOT A MENU FILE"},
      {"a record beyond any food database", "LUNCH", "1,\"04-01-1989\"\r\n40000,1\r\n",
       "FOOD MENU FILE \"LUNCH.MNU\" CANNOT BE READ: IT IS NOT A MENU FILE"},
      {"another folder", "../LUNCH", "", "\"../LUNCH\" IS NOT THE NAME OF A MENU FILE"},
  };
  // Each case gets a fresh run and folder, so a file written by one case cannot be seen by the
  // next.
  for (const Case& c : cases) {
    test::FoodAnalysisRun run;
    if (!c.content.empty()) run.folder.Write("LUNCH.MNU", c.content);
    DataTable t;
    IoStatus st = MenuTable(run.folder.path(), c.name, t);
    EXPECT_FALSE(st) << c.what;
    EXPECT_EQ(st.message, c.message) << c.what;
  }
}

}  // namespace
}  // namespace fl
