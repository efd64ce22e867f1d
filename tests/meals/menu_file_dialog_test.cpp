// The save dialogue: BACKUP.MNU on N, a name of the user's on Y with the replace question, the
// date-text rule, and what a failed write does.
#include "meals/menu_file_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "food_analysis_run.h"
#include "meals/menu_file_list.h"
#include "support/screen_match.h"

namespace fl {
namespace {

using test::FoodAnalysisRun;
using test::Line;
using test::TextAt;

// The prompt row is row 23, columns 1 to 80, with its trailing blanks removed before the compare.
std::string Prompt(const FoodAnalysisRun& run) {
  std::string text = TextAt(run.screen(), 23, 1, 80);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The meal as read from a file dated 01-01-1980: 1 ounce of ALPHA 01, half an ounce of BRAVO 02.
constexpr char kAsRead[] = "2,\"01-01-1980\"\r\n1,1\r\n5,.5\r\n";
// The same two items as kAsRead, with the date text a save writes when the date becomes today in
// these runs.
constexpr char kDatedToday[] = "2,\"04-01-1989\"\r\n1,1\r\n5,.5\r\n";
// A different meal, so a compare shows whether a file was replaced or kept.
constexpr char kOld[] = "1,\"12-12-1912\"\r\n3,3\r\n";

// The planning screen on the meal as read, then MORE FOOD N, EDIT MENU N and the keys given.
std::unique_ptr<FoodAnalysisRun> Saving(std::string_view keys,
                                        const std::function<void(FoodAnalysisRun&)>& before = {}) {
  // The before hook runs ahead of the meal and the planning keys, so files it writes are already
  // there when the save dialogue looks for names.
  auto run = std::make_unique<FoodAnalysisRun>();
  if (before) before(*run);
  run->SetMeal({{1, 1}, {5, 0.5f}});
  // The two N answers pass MORE FOOD and EDIT MENU, so the keys given begin at the SAVE MENU
  // question.
  run->RunPlanning("N{Enter}N{Enter}" + std::string(keys));
  return run;
}

void OldLunch(FoodAnalysisRun& run) {
  run.folder.Write("LUNCH.MNU", kOld);
}

// N writes BACKUP.MNU without asking and overwrites what it held. The food file is closed
// afterwards, and no other menu file appears.
TEST(SaveMenuDialog, NoWritesBackupAtOnceReplacingTheLastOne) {
  auto run = Saving("N{Enter}", [](FoodAnalysisRun& r) { r.folder.Write("BACKUP.MNU", kOld); });
  EXPECT_EQ(run->File("BACKUP.MNU"), kAsRead);
  EXPECT_FALSE(run->ctx.foods);
  EXPECT_EQ(ListMenuFiles(run->folder.path()).size(), 1u);
}

// After Y the question stays answered on row 23 with FILENAME: beside it. The cursor waits at
// column 58, just past the label that starts at column 48.
TEST(SaveMenuDialog, YesSavesUnderTheNameTypedWithMnuAdded) {
  auto asked = Saving("Y{Enter}");
  EXPECT_EQ(Prompt(*asked), Line({{20, "SAVE MENU (Y/N)?Y"}, {48, "FILENAME:"}}));
  EXPECT_EQ(asked->screen().CursorColumn(), 58);

  auto run = Saving("Y{Enter}Lunch2{Enter}");
  EXPECT_EQ(run->File("Lunch2.MNU"), kAsRead);
  EXPECT_FALSE(run->folder.Exists("BACKUP.MNU"));
}

// Slashes, dots and backslashes are dropped, so the name cannot leave the folder: ../A/B.C\D
// becomes ABCD.
TEST(SaveMenuDialog, OnlyLettersAndDigitsReachTheFileName) {
  auto run = Saving("Y{Enter}../A/B.C\\D{Enter}");
  EXPECT_EQ(run->File("ABCD.MNU"), kAsRead);
  EXPECT_EQ(ListMenuFiles(run->folder.path()).size(), 1u);
}

TEST(SaveMenuDialog, EscAtTheFileNameAsksForItAgain) {
  auto run = Saving("Y{Enter}{Esc}{Esc}LUNCH{Enter}");
  EXPECT_EQ(run->File("LUNCH.MNU"), kAsRead);
}

// The replace question takes the whole row, with the cursor at column 41 after the question mark.
// An Esc there is followed by Y and the file is still replaced. N keeps the old file and asks for
// a name again.
TEST(SaveMenuDialog, AnExistingNameIsReplacedOnlyAfterYes) {
  auto asked = Saving("Y{Enter}LUNCH{Enter}", OldLunch);
  EXPECT_EQ(Prompt(*asked),
            Line({{1, "FILE ALREADY EXISTS.  REPLACE IT (Y/N)?"}, {48, "FILENAME: LUNCH"}}));
  EXPECT_EQ(asked->screen().CursorColumn(), 41);

  auto replaced = Saving("Y{Enter}LUNCH{Enter}{Esc}Y{Enter}", OldLunch);
  EXPECT_EQ(replaced->File("LUNCH.MNU"), kAsRead);

  auto renamed = Saving("Y{Enter}LUNCH{Enter}N{Enter}DINNER{Enter}", OldLunch);
  EXPECT_EQ(renamed->File("LUNCH.MNU"), kOld);
  EXPECT_EQ(renamed->File("DINNER.MNU"), kAsRead);
  EXPECT_EQ(ListMenuFiles(renamed->folder.path()).size(), 2u);
}

// The date text is kept only when the meal still has the count it was read with and edit mode was
// never entered. A new meal, with a count read of 0, takes today's date, and so does a count read
// of 3 against a meal of 2.
TEST(SaveMenuDialog, TheDateTextBecomesTodayOnlyForAChangedOrEditedMenu) {
  struct Case {
    const char* what;
    const char* keys;  // from the planning screen, MORE FOOD asked
    int countRead;
    const char* saved;
  };
  const Case cases[] = {
      {"read and saved unchanged", "N{Enter}N{Enter}N{Enter}", 2, kAsRead},
      {"edit mode entered and left with E", "N{Enter}Y{Enter}E{Enter}N{Enter}N{Enter}", 2,
       kDatedToday},
      {"a new meal", "N{Enter}N{Enter}N{Enter}", 0, kDatedToday},
      {"another count read last", "N{Enter}N{Enter}N{Enter}", 3, kDatedToday},
  };
  for (const Case& c : cases) {
    FoodAnalysisRun run;
    run.SetMeal({{1, 1}, {5, 0.5f}});
    run.meal.menu.countRead = c.countRead;
    // The keys answer MORE FOOD N, then either EDIT MENU N or Y followed by E to leave edit mode,
    // then SAVE MENU N, so each case ends in BACKUP.MNU.
    EXPECT_TRUE(run.RunPlanning(c.keys)) << c.what;
    EXPECT_EQ(run.File("BACKUP.MNU"), c.saved) << c.what;
  }
}

// LUNCH.MNU.tmp as a folder: the new content cannot be written, as on a full or locked disk.
void UnwritableLunch(FoodAnalysisRun& run) {
  OldLunch(run);
  // A directory at the temporary name makes the new content unwritable, while LUNCH.MNU itself
  // stays a plain file.
  std::filesystem::create_directory(run.folder / "LUNCH.MNU.tmp");
}

// A failed write puts its message on the prompt row and asks for a file name again at column 58.
// The old LUNCH.MNU is untouched. A second name that can be written is then saved, and the food
// file is closed as after any save.
TEST(SaveMenuDialog, AFailedWriteSaysSoKeepsTheOldFileAndAsksTheNameAgain) {
  auto failed = Saving("Y{Enter}LUNCH{Enter}Y{Enter}", UnwritableLunch);
  EXPECT_EQ(Prompt(*failed), Line({{1, "LUNCH.MNU COULD NOT BE WRITTEN."}, {48, "FILENAME:"}}));
  EXPECT_EQ(failed->screen().CursorColumn(), 58);
  EXPECT_EQ(failed->File("LUNCH.MNU"), kOld);

  auto saved = Saving("Y{Enter}LUNCH{Enter}Y{Enter}DINNER{Enter}", UnwritableLunch);
  EXPECT_EQ(saved->File("DINNER.MNU"), kAsRead);
  EXPECT_EQ(saved->File("LUNCH.MNU"), kOld);
  EXPECT_FALSE(saved->ctx.foods);
}

// Esc after the failure leaves the name entry and clears the message. N at the save question then
// writes the backup as usual.
TEST(SaveMenuDialog, AfterAFailedWriteEscLeadsBackToTheSaveQuestion) {
  auto asking = Saving("Y{Enter}LUNCH{Enter}Y{Enter}{Esc}", UnwritableLunch);
  EXPECT_EQ(Prompt(*asking), Line({{20, "SAVE MENU (Y/N)?"}}));  // the failure message cleared

  auto run = Saving("Y{Enter}LUNCH{Enter}Y{Enter}{Esc}N{Enter}", UnwritableLunch);
  EXPECT_EQ(run->File("BACKUP.MNU"), kAsRead);
  EXPECT_EQ(run->File("LUNCH.MNU"), kOld);
}

// When the backup cannot be written, the message waits for Enter. The planning run then still
// finishes, and the old backup content is kept.
TEST(SaveMenuDialog, AFailedBackupSaysSoAndGoesToTheMainMenuAfterEnter) {
  auto unwritable = [](FoodAnalysisRun& r) {
    r.folder.Write("BACKUP.MNU", kOld);
    std::filesystem::create_directory(r.folder / "BACKUP.MNU.tmp");
  };
  auto waiting = Saving("N{Enter}", unwritable);
  EXPECT_EQ(Prompt(*waiting), "BACKUP.MNU COULD NOT BE WRITTEN.  PRESS ENTER TO CONTINUE.");

  FoodAnalysisRun run;
  unwritable(run);
  run.SetMeal({{1, 1}});
  // MORE FOOD N, EDIT MENU N and SAVE MENU N, then the Enter that the failure message waits for.
  EXPECT_TRUE(run.RunPlanning("N{Enter}N{Enter}N{Enter}{Enter}"));
  EXPECT_EQ(run.File("BACKUP.MNU"), kOld);
}

}  // namespace
}  // namespace fl
