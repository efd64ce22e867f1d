// Main menu item 1 leads into food analysis, dated by the system clock; back at the main menu
// the meal's calories are what the diet manager offers.
#include <gtest/gtest.h>

#include <ctime>

#include "shell/program.h"
#include "meals/system_date.h"
#include "support/food_fixture.h"
#include "support/screen_match.h"
#include "support/scripted_keys.h"
#include "support/temp_folder.h"

namespace fl {
namespace {

TEST(SystemDate, IsWrittenMonthDayYear) {
  std::tm t{};
  t.tm_year = 89;
  t.tm_mon = 3;
  t.tm_mday = 1;
  EXPECT_EQ(DateText(t), "04-01-1989");
  t.tm_year = 125;
  t.tm_mon = 11;
  t.tm_mday = 31;
  EXPECT_EQ(DateText(t), "12-31-2025");
  EXPECT_EQ(SystemDateText().size(), 10u);
}

TEST(MainMenu, Item1StartsFoodAnalysisAndItsSaveReturnsToTheMainMenu) {
  test::TempFolder folder;
  test::WriteStandardFoodFixture(folder.path());
  // Title, item 1, no menu files: DAIRY, ALPHA 01, 1 ounce, accepted; no more food, no edit,
  // BACKUP.MNU; then the main menu again.
  test::ScriptedConsole t(
      "{Enter}{Enter}{Enter}{Enter}{Enter}1{Enter}Y{Enter}N{Enter}N{Enter}N{Enter}");
  EXPECT_TRUE(test::RunUntilScriptEnds([&] { RunProgram(t.con, folder.path()); }));
  const std::string saved = folder.Read("BACKUP.MNU");
  EXPECT_EQ(saved.substr(0, 3), "1,\"");
  EXPECT_EQ(saved.substr(14), "\r\n1,1\r\n");
  EXPECT_NE(test::Row(t.con.screen(), 10).find("MAIN MENU:"), std::string::npos);
  EXPECT_EQ(t.con.screen().At(10, 28).bg, 7);  // item 1 highlighted
}

}  // namespace
}  // namespace fl
