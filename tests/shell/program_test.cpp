/*
 * RunProgram is driven on a scripted console in a temporary data folder, and the resulting screen
 * is checked cell by cell. The tests cover the title screen, the main menu's highlight and
 * wrap-around, exit status and the screen left behind, entry to the other functions, the error
 * screens for FL.HDR and FLFOOD.DAT, and the background colour read from FLCOLOR.DAT.
 * ProgramFixture writes a usable FL.HDR before each test. Run reports whether the program returned
 * before the scripted keys ran out.
 */
#include "shell/program.h"

#include <gtest/gtest.h>

#include <functional>

#include "fooddb/food_index.h"
#include "shell/startup.h"
#include "support/food_fixture.h"
#include "support/screen_match.h"
#include "support/scripted_keys.h"
#include "support/temp_folder.h"

namespace fl {
namespace {

using test::RowsAre;
using test::ScreenIs;
using test::ScriptedConsole;

// A working folder with an FL.HDR whose record 1 holds plausible bounds.
struct ProgramFixture : ::testing::Test {
  test::TempFolder folder;
  void SetUp() override {
    CategoryBounds bounds;
    // Category c starts at record 1 + 3(c − 1): 1, 4, 7, ... up to 67 for category 23.
    for (int c = 1; c <= 23; ++c) bounds.first[c] = 1 + 3 * (c - 1);
    std::string index;
    PutCategoryBounds(index, bounds);
    folder.Write("FL.HDR", index);
  }
  // Runs the program until the script runs out; returns whether it ended by itself.
  bool Run(ScriptedConsole& t, int* status = nullptr) {
    // It stays -1 if the program was still waiting for keys when the script ended.
    int result = -1;
    bool ranOut = test::RunUntilScriptEnds([&] { result = RunProgram(t.con, folder.path()); });
    if (status) *status = result;
    return !ranOut;
  }
};

const char kTitleScreen[] = R"(






                        KELDOR PRODUCTIONS PRESENTS

                               PC FOODLEDGER






           PC FOODLEDGER                    MEAL PLANNING, NUTRIENT
           A DIET AND NUTRITION PROGRAM     ANALYSIS AND A DIET LOG.
           THIS PROGRAM COMES WITH          NO WARRANTY OF ANY KIND.
           ITS FIGURES ARE ESTIMATES,       NOT MEDICAL ADVICE.


                          Press Enter to Continue
)";

const char kMainMenuScreen[] = R"(







                          ╔════════════════════════════════╗
               MAIN MENU: ║FOOD ANALYSIS AND MEAL PLANNING ║
                          ║SUPPLEMENT FOOD DATA MANAGEMENT ║
                          ║DIETING (REGISTER, UPDATE & LOG)║
                          ║EXIT                            ║
                          ╚════════════════════════════════╝
)";

TEST_F(ProgramFixture, TitleScreenWaitsForEnter) {
  // Keys other than Enter leave the title screen where it is.
  ScriptedConsole t("x{Esc}{Up}");
  EXPECT_FALSE(Run(t));
  const Screen& s = t.con.screen();
  EXPECT_TRUE(ScreenIs(s, kTitleScreen));
  // Cells are character, foreground and background. The name is black on white, while the other
  // text is white on black.
  EXPECT_EQ(s.At(10, 32), (Cell{'P', 0, 7}));  // the name stands out
  EXPECT_EQ(s.At(8, 25), (Cell{'K', 7, 0}));
  EXPECT_EQ(s.CursorRow(), 23);
  // The cursor waits just past "Press Enter to Continue".
  EXPECT_EQ(s.CursorColumn(), 51);
  EXPECT_TRUE(s.CursorVisible());
}

TEST_F(ProgramFixture, MainMenuOpensWithItemOneHighlighted) {
  ScriptedConsole t("{Enter}");
  EXPECT_FALSE(Run(t));
  const Screen& s = t.con.screen();
  EXPECT_TRUE(ScreenIs(s, kMainMenuScreen));
  // The bar runs from column 28 through column 58, the 31 characters of the item, and stops there.
  EXPECT_EQ(s.At(10, 28), (Cell{'F', 0, 7}));
  EXPECT_EQ(s.At(10, 58), (Cell{'G', 0, 7}));
  EXPECT_EQ(s.At(10, 59), (Cell{' ', 7, 0}));  // the bar is as long as the item
  EXPECT_EQ(s.At(11, 28), (Cell{'S', 7, 0}));
  EXPECT_FALSE(s.CursorVisible());
}

// The row of the highlighted item after the keys typed in the main menu.
TEST_F(ProgramFixture, HighlightMovesAndWrapsAround) {
  struct Case {
    const char* keys;
    int row;
  } cases[] = {{"{Up}", 13},         {"{Up}{Down}", 10},  {"{Down}{Down}{Down}{Down}", 10},
               {"{Down}{Down}", 12}, {"{Down}{Esc}", 11}, {"{Up}{Up}x{F1}", 12}};
  for (const Case& c : cases) {
    ScriptedConsole t(std::string("{Enter}") + c.keys);
    Run(t);
    for (int row = 10; row <= 13; ++row)
      EXPECT_EQ(t.con.screen().At(row, 28).bg, row == c.row ? 7 : 0) << c.keys << " row " << row;
  }
}

TEST_F(ProgramFixture, ExitLeavesAClearedWhiteOnBlackScreen) {
  // Even with background colour 1 in force, the program leaves a white-on-black screen on exit.
  folder.Write("FLCOLOR.DAT", "1\r\n");
  // {Up} wraps straight to EXIT.
  ScriptedConsole t("{Enter}{Up}{Enter}");
  int status = -1;
  EXPECT_TRUE(Run(t, &status));
  EXPECT_EQ(status, 0);
  const Screen& s = t.con.screen();
  EXPECT_TRUE(ScreenIs(s, ""));
  EXPECT_EQ(s.At(1, 1), (Cell{' ', 7, 0}));
  EXPECT_EQ(s.At(25, 80), (Cell{' ', 7, 0}));
}

TEST_F(ProgramFixture, MainMenuReturnsWithItemOneAfterAFunction) {
  ScriptedConsole t("{Enter}{Down}{Enter}");
  Run(t);
  // Item 2's screen shows its title on row 1 from column 25.
  EXPECT_EQ(test::TextAt(t.con.screen(), 1, 25, 31), "SUPPLEMENT FOOD DATA MANAGEMENT");
  ScriptedConsole u("{Enter}{Down}{Enter}{Esc}");
  Run(u);
  // Coming back from item 2, the menu highlights item 1 again rather than the item chosen.
  EXPECT_EQ(u.con.screen().At(10, 28).bg, 7);
  EXPECT_EQ(u.con.screen().At(11, 28).bg, 0);
}

TEST_F(ProgramFixture, ItemThreeOpensTheDietManagerAndEscComesBack) {
  ScriptedConsole t("{Enter}{Down}{Down}{Enter}");
  Run(t);
  EXPECT_EQ(test::TextAt(t.con.screen(), 10, 20, 13), "DIET MANAGER:");
  // The diet manager opens with its first item, at row 10, column 36, highlighted.
  EXPECT_EQ(t.con.screen().At(10, 36), (Cell{'R', 0, 7}));

  ScriptedConsole u("{Enter}{Down}{Down}{Enter}{Esc}");
  Run(u);
  EXPECT_TRUE(ScreenIs(u.con.screen(), kMainMenuScreen));
  EXPECT_EQ(u.con.screen().At(10, 28).bg, 7);
}

TEST_F(ProgramFixture, MissingFoodIndexShowsTheFileAfterTheTitle) {
  // Without FL.HDR the title still shows; the missing-file screen follows the Enter.
  std::filesystem::remove(folder / "FL.HDR");
  ScriptedConsole t("{Enter}");
  EXPECT_FALSE(Run(t));
  EXPECT_TRUE(ScreenIs(t.con.screen(), std::string(R"(






                   THE FOLLOWING FILE IS MISSING:

                            FL.HDR

                   PRESS ENTER TO RETURN TO DOS.
)")));
  EXPECT_EQ(t.con.screen().CursorColumn(), 50);
  EXPECT_TRUE(t.con.screen().CursorVisible());

  // On that screen Esc is ignored. Enter ends the program with status 0 and a cleared
  // white-on-black screen.
  ScriptedConsole u("{Enter}{Esc}{Enter}");
  int status = -1;
  EXPECT_TRUE(Run(u, &status));
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(ScreenIs(u.con.screen(), ""));
  EXPECT_EQ(u.con.screen().At(1, 1), (Cell{' ', 7, 0}));
}

TEST_F(ProgramFixture, ShortFoodIndexIsDamaged) {
  // One byte short of a full record.
  folder.Write("FL.HDR", std::string(51, '\0'));
  ScriptedConsole t("{Enter}");
  Run(t);
  EXPECT_EQ(test::Row(t.con.screen(), 8), "                   THE FOLLOWING FILE IS DAMAGED:");
  EXPECT_EQ(test::Row(t.con.screen(), 10), "                            FL.HDR");
}

// A food file that is there but cannot be used says so, in the missing-file screen's layout;
// bytes behind the database's last record are no trouble at all.
TEST(FoodFileTrouble, SaysWhatIsWrongWithTheFile) {
  using Spoil = std::function<void(const test::TempFolder&)>;
  // Putting a folder where the file should be makes the name exist but leaves it unreadable.
  auto folderInstead = [](const char* name) -> Spoil {
    return [name](auto& f) {
      std::filesystem::remove(f / name);
      std::filesystem::create_directory(f / name);
    };
  };
  // Cutting FLFOOD.DAT to 62 records of 65 bytes makes it damaged. Growing it to 63 records plus
  // 64 extra bytes, less than one more record, must still open the category menu.
  struct Case {
    const char* what;
    Spoil spoil;
    const char* heading;  // row 8; empty: the category menu opens
    const char* file;
  } cases[] = {
      {"FL.HDR missing", [](auto& f) { std::filesystem::remove(f / "FL.HDR"); },
       "THE FOLLOWING FILE IS MISSING:", "FL.HDR"},
      {"FL.HDR a folder", folderInstead("FL.HDR"), "THE FOLLOWING FILE CANNOT BE READ:", "FL.HDR"},
      {"FLFOOD.DAT missing", [](auto& f) { std::filesystem::remove(f / "FLFOOD.DAT"); },
       "THE FOLLOWING FILE IS MISSING:", "FLFOOD.DAT"},
      {"FLFOOD.DAT shorter than FL.HDR says",
       [](auto& f) { std::filesystem::resize_file(f / "FLFOOD.DAT", 62 * 65); },
       "THE FOLLOWING FILE IS DAMAGED:", "FLFOOD.DAT"},
      {"FLFOOD.DAT a folder", folderInstead("FLFOOD.DAT"),
       "THE FOLLOWING FILE CANNOT BE READ:", "FLFOOD.DAT"},
      {"stray bytes behind the last record",
       [](auto& f) { std::filesystem::resize_file(f / "FLFOOD.DAT", 63 * 65 + 64); }, "", ""},
  };
  for (const Case& c : cases) {
    test::TempFolder folder;
    test::WriteStandardFoodFixture(folder.path());
    c.spoil(folder);
    // FL.HDR is read after the title; FLFOOD.DAT when food analysis opens the category menu.
    ScriptedConsole t(std::string(c.file) == "FL.HDR" ? "{Enter}" : "{Enter}{Enter}");
    test::RunUntilScriptEnds([&] { RunProgram(t.con, folder.path()); });
    // An empty heading means no error screen may appear at all.
    if (*c.heading == '\0') {
      EXPECT_EQ(test::TextAt(t.con.screen(), 8, 20, 30).find("THE FOLLOWING"), std::string::npos)
          << c.what;
      continue;
    }
    EXPECT_EQ(test::Row(t.con.screen(), 8), std::string(19, ' ') + c.heading) << c.what;
    EXPECT_EQ(test::Row(t.con.screen(), 10), std::string(28, ' ') + c.file) << c.what;
  }
}

struct ColorCase {
  const char* content;  // nullptr: no FLCOLOR.DAT
  int color;
};

class BackgroundColors : public ::testing::TestWithParam<ColorCase> {};

TEST_P(BackgroundColors, FirstFieldOfTheColourFile) {
  test::TempFolder folder;
  if (GetParam().content) folder.Write("FLCOLOR.DAT", GetParam().content);
  EXPECT_EQ(ReadBackgroundColor(folder.path()), GetParam().color);
}

// Only the first number of the first non-blank line counts, with trailing text ignored. Halves
// round to even, so 2.5 gives 2 and 3.5 gives 4. Values outside 0 to 15, words and quoted numbers
// give 0.
INSTANTIATE_TEST_SUITE_P(Table, BackgroundColors,
                         ::testing::Values(ColorCase{nullptr, 0}, ColorCase{"", 0},
                                           ColorCase{"1", 1}, ColorCase{"  \r\n 4,7\r\n", 4},
                                           ColorCase{"2.5", 2}, ColorCase{"3.5", 4},
                                           ColorCase{"9 junk", 9}, ColorCase{"15", 15},
                                           ColorCase{"16", 0}, ColorCase{"-1", 0},
                                           ColorCase{"blue", 0}, ColorCase{"\"1\"", 0}));

TEST_F(ProgramFixture, ColourNineShowsBlueWithLightBlueHighlight) {
  folder.Write("FLCOLOR.DAT", "9\r\n");
  ScriptedConsole t("{Enter}");
  Run(t);
  const Screen& s = t.con.screen();
  // Only the low three bits of the background are compared.
  EXPECT_EQ(s.At(1, 1).bg & 7, 1);             // the background shows as blue
  // Colour 9 also serves as the highlight's text colour on white, and as the background behind
  // normal white text. Character 201 is the top-left corner of the menu frame.
  EXPECT_EQ(s.At(10, 28), (Cell{'F', 9, 7}));  // highlight: light blue on white
  EXPECT_EQ(s.At(11, 28), (Cell{'S', 7, 9}));
  EXPECT_EQ(s.At(9, 27), (Cell{201, 7, 9}));
}

}  // namespace
}  // namespace fl
