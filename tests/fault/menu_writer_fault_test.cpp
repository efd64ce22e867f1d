// The menu file writer driven through food analysis under the fault-injecting shim: a meal of one
// food planned from the categories and saved over an existing named file, as a new named file,
// and as BACKUP.MNU, with every file-system call in the folder in turn failing once, failing from
// then on, killing the program, or tearing a write and killing it. Afterwards the menu file is
// the complete old one or the complete new one, the screen tells the truth about it, no other
// menu file changed, and no temporary file outlives the next save.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "meals/food_analysis.h"
#include "meals/menu_file.h"
#include "support/fault_injection.h"
#include "support/food_fixture.h"
#include "support/scripted_keys.h"
#include "support/temp_folder.h"

namespace fl {
namespace {

// From the start of food analysis: N to READ FOOD MENU FILE, one ounce of ALPHA 01 from the
// first category, MORE FOOD N, EDIT MENU N; then the save.
constexpr char kPlanOneFood[] = "N{Enter}{Enter}{Enter}{Enter}1{Enter}Y{Enter}N{Enter}N{Enter}";

struct Save {
  const char* name;  // the child's test case
  const char* file;  // the menu file written
  std::string keys;  // after kPlanOneFood
  bool existed;      // the file is there before the save
};
const Save kSaves[] = {
    {"OverANamedFile", "LUNCH.MNU", "Y{Enter}LUNCH{Enter}Y{Enter}", true},
    {"NewNamedFile", "DINNER.MNU", "Y{Enter}DINNER{Enter}", false},
    {"Backup", "BACKUP.MNU", "N{Enter}", true},
};

constexpr char kOldMenu[] = "2,\"12-12-1912\"\r\n3,3\r\n9,.5\r\n";
constexpr char kNewMenu[] = "1,\"04-01-1989\"\r\n1,1\r\n";
constexpr char kEnded[] = "BACK AT THE MAIN MENU";
constexpr char kMissing[] = "MISSING FILE ";

// The child: food analysis on the save's keys in the fault folder, as the shell would start it.
// Prints kEnded when it went back to the main menu, kMissing and the name when it ended on a
// missing food file, then the 25 rows of the last screen.
void RunChild(const char* name) {
  if (!test::IsFaultChild()) return;  // an ordinary run of the suite
  for (const Save& save : kSaves) {
    if (std::string_view(save.name) != name) continue;
    test::TempFolder scratch;  // the bounds of the fixture, read outside the counted folder
    const CategoryBounds bounds = test::WriteStandardFoodFixture(scratch.path());
    test::ScriptedConsole console(kPlanOneFood + save.keys);
    BrowseState browse;
    MealState meal;
    FoodAnalysisContext ctx{
        console.con, test::FaultChildFolder(), bounds, browse, meal, HeadingDate{}, "04-01-1989"};
    try {
      if (!test::RunUntilScriptEnds([&] { RunFoodAnalysis(ctx); })) std::printf("%s\n", kEnded);
    } catch (const MissingFile& missing) {
      std::printf("%s%s\n", kMissing, missing.name.c_str());
    }
    test::PrintScreen(console.con.screen());
  }
}
TEST(MenuWriterFaultChild, OverANamedFile) {
  RunChild("OverANamedFile");
}
TEST(MenuWriterFaultChild, NewNamedFile) {
  RunChild("NewNamedFile");
}
TEST(MenuWriterFaultChild, Backup) {
  RunChild("Backup");
}

// The menu files of a folder, by name.
std::map<std::string, std::string> MenuFiles(const test::TempFolder& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    if (entry.path().extension() == kMenuExtension)
      files[entry.path().filename().string()] = folder.Read(entry.path().filename().string());
  }
  return files;
}

bool Says(const test::FaultOutcome& out, const std::string& text) {
  return out.output.find(text) != std::string::npos;
}

// The next save of the same file, as the dialogue makes it, leaves no temporary file behind.
void SaveAgainLeavesNoTemporaryFile(const test::TempFolder& folder, const Save& save,
                                    const std::string& what) {
  MealMenu menu;
  AppendItem(menu, MealItem{2, 2, "", 0});
  ASSERT_TRUE(WriteMenuFile(folder / save.file, menu)) << what;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    EXPECT_NE(entry.path().extension(), ".tmp") << what << " left " << entry.path().filename();
}

// The child of a save in the folder, which holds the food files and LUNCH.MNU (and the file
// saved, when it exists before) before each run.
test::FaultScenario Scenario(const test::TempFolder& folder, const Save& save) {
  auto prepare = [&folder, &save] {
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
      std::filesystem::remove_all(entry.path());
    test::WriteStandardFoodFixture(folder.path());
    folder.Write("LUNCH.MNU", kOldMenu);
    if (save.existed) folder.Write(save.file, kOldMenu);
  };
  return {test::SelfCommand(std::string("MenuWriterFaultChild.") + save.name), folder.path(),
          prepare};
}

TEST(MenuWriterFaults, EverySaveAtEveryPoint) {
  for (const Save& save : kSaves) {
    test::TempFolder folder;
    test::FaultScenario scenario = Scenario(folder, save);
    scenario.prepare();
    const std::map<std::string, std::string> oldFiles = MenuFiles(folder);
    test::FaultOutcome clean = test::RunWithoutFaults(scenario);
    ASSERT_TRUE(Says(clean, kEnded)) << clean.output;
    ASSERT_EQ(folder.Read(save.file), kNewMenu) << save.name;
    std::map<std::string, std::string> newFiles = oldFiles;
    newFiles[save.file] = kNewMenu;

    test::FaultTally tally;
    for (test::FaultMode mode : test::kAllFaultModes) {
      test::RunAtEveryPoint(scenario, mode, [&](const test::FaultOutcome& out) {
        const std::string what = std::string(save.name) + " " + test::FaultModeName(mode) + " at " +
                                 std::to_string(out.point) + " (" + out.call + " " + out.target +
                                 ")";
        const std::map<std::string, std::string> now = MenuFiles(folder);
        const bool isOld = now == oldFiles, isNew = now == newFiles;
        EXPECT_TRUE(isOld || isNew) << what << ": " << folder.Read(save.file);
        // What the user was left with tells the truth: no failure shown for a file written, no
        // way back to the main menu without a word for a file not written.
        const bool notWritten = Says(out, " COULD NOT BE WRITTEN.");
        if (notWritten) {
          EXPECT_TRUE(isOld) << what;
        }
        if (!out.killed && isNew) {
          EXPECT_FALSE(notWritten) << what;
          EXPECT_TRUE(Says(out, kEnded) || Says(out, " SAVED, BUT THE DISK DID NOT CONFIRM IT."))
              << what << out.output;
        }
        if (!out.killed && isOld && out.injected) {
          EXPECT_TRUE(notWritten || Says(out, kMissing)) << what << "\n" << out.output;
          EXPECT_FALSE(Says(out, kEnded)) << what;
        }
        SaveAgainLeavesNoTemporaryFile(folder, save, what);
        ++tally.runs;
        (isOld ? tally.oldState : tally.newState) += 1;
      });
    }
    std::printf("%s\n", tally.Summary(std::string("menu file ") + save.name).c_str());
    RecordProperty(save.name, tally.Summary(std::string("menu file ") + save.name));
  }
}

// A failed fsync of the folder after the rename: the new menu is in place, and the screen says it
// was saved but may not last, never that it could not be written.
TEST(MenuWriterFaults, UnconfirmedSaveIsReported) {
  for (const Save& save : kSaves) {
    test::TempFolder folder;
    test::FaultScenario scenario = Scenario(folder, save);
    int hits = 0;
    test::RunAtEveryPoint(scenario, test::FaultMode::EioOnce, [&](const test::FaultOutcome& out) {
      if (out.call != "fsync" || out.target != folder.path().string()) return;
      ++hits;
      EXPECT_EQ(folder.Read(save.file), kNewMenu) << save.name;
      EXPECT_TRUE(
          Says(out, std::string(save.file) +
                        " SAVED, BUT THE DISK DID NOT CONFIRM IT.  PRESS ENTER TO CONTINUE."))
          << save.name << "\n"
          << out.output;
    });
    EXPECT_EQ(hits, 1) << save.name;
  }
}

}  // namespace
}  // namespace fl
