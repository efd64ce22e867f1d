// Start-up repair: a rewrite of the user's foods cut short at each of its steps leaves a database
// that starts with the old or the new category; the one state that needs finishing is finished
// and told on screen; leftover temporary files go.
#include "fooddb/supplement_repair.h"

#include <gtest/gtest.h>

#include "shell/program.h"
#include "supplement_run.h"
#include "support/screen_match.h"

namespace fl {
namespace {

using test::SupplementRun;

struct Crash {};

FoodRecord NewFood() {
  return test::MakeFixtureFood("NEW FOOD", 500);
}

constexpr SupplementOperation kOperations[] = {
    SupplementOperation::Append, SupplementOperation::Insert, SupplementOperation::Change,
    SupplementOperation::Delete};

// The database of three user foods (records 64..66) with the operation on record 65 cut short
// just before `step`; nothing is cleaned up, as after a crash.
void CrashBefore(SupplementRun& run, SupplementOperation op, std::string_view step) {
  CategoryBounds bounds = run.bounds;
  EXPECT_THROW(RewriteSupplementary(run.folder.path(), bounds, op, 65, NewFood(),
                                    [&](std::string_view at) {
                                      if (at == step) throw Crash{};
                                    }),
               Crash);
}

struct Files {
  std::string food, index, user;
  bool operator==(const Files&) const = default;
};
Files FilesOf(const SupplementRun& run) {
  return {run.File("FLFOOD.DAT"), run.File("FL.HDR"), run.File("FLUSER.DAT")};
}
Files AfterOperation(SupplementOperation op) {
  SupplementRun run(3);
  CategoryBounds bounds = run.bounds;
  EXPECT_TRUE(RewriteSupplementary(run.folder.path(), bounds, op, 65, NewFood()).ok);
  return FilesOf(run);
}

void ExpectNoTemporaryFile(const SupplementRun& run, const std::string& what) {
  for (const char* tmp : {"FLUSER.DAT.tmp", "FLFOOD.DAT.tmp", "FL.HDR.tmp"})
    EXPECT_FALSE(run.folder.Exists(tmp)) << what << " left " << tmp;
}

// Before FLFOOD.DAT is replaced the database is old; after it, repair makes it new.
TEST(SupplementRepair, CrashAtEachStep) {
  const char* steps[] = {"FLUSER.DAT", "FLFOOD.DAT.tmp", "FL.HDR.tmp", "FLFOOD.DAT", "FL.HDR"};
  for (SupplementOperation op : kOperations) {
    const Files after = AfterOperation(op);
    for (const char* step : steps) {
      const std::string what = std::to_string(int(op)) + " before " + step;
      SupplementRun run(3);
      const Files before = FilesOf(run);
      CrashBefore(run, op, step);
      const bool made = std::string_view(step) == "FL.HDR";
      const RepairResult result = RepairFoodDatabase(run.folder.path());
      EXPECT_EQ(result, made && op != SupplementOperation::Change ? RepairResult::Repaired
                                                                  : RepairResult::Sound)
          << what;
      const Files now = FilesOf(run);
      EXPECT_EQ(now.food, made ? after.food : before.food) << what;
      EXPECT_EQ(now.index, made ? after.index : before.index) << what;
      const CategoryBounds bounds = LoadCategoryBounds(run.folder.path());
      EXPECT_EQ(bounds.End(22), made ? IndexValue(after.index, 23) : 67) << what;
      EXPECT_NO_THROW(FoodFile::Open(run.folder.path(), bounds)) << what;
      ExpectNoTemporaryFile(run, what);
    }
  }
}

// The database as FL.HDR describes it: FL.HDR and the records before its end.
std::string DatabaseOf(const Files& files) {
  return files.index + files.food.substr(0, size_t(IndexValue(files.index, 23) - 1) * 65);
}

// An APPEND when FLUSER.DAT holds the run writes only the new record and FL.HDR: cut short
// before FL.HDR's rename the database is old (a record behind its end is none of it); after it,
// repair makes it new.
TEST(SupplementRepair, AppendInPlaceCrashAtEachStep) {
  auto withWorkFile = [](SupplementRun& run) {
    run.folder.Write("FLUSER.DAT", run.File("FLFOOD.DAT").substr(63 * 65));
  };
  SupplementRun done(3);
  withWorkFile(done);
  CategoryBounds bounds = done.bounds;
  ASSERT_TRUE(
      RewriteSupplementary(done.folder.path(), bounds, SupplementOperation::Append, 65, NewFood())
          .ok);
  const Files after = FilesOf(done);
  EXPECT_EQ(after.food.size(), 67u * 65);
  for (const char* step : {"FLFOOD.DAT", "FLUSER.DAT", "FL.HDR.tmp", "FL.HDR"}) {
    SupplementRun run(3);
    withWorkFile(run);
    const Files before = FilesOf(run);
    CrashBefore(run, SupplementOperation::Append, step);
    const bool made = std::string_view(step) == "FL.HDR";
    EXPECT_EQ(RepairFoodDatabase(run.folder.path()),
              made ? RepairResult::Repaired : RepairResult::Sound)
        << step;
    EXPECT_EQ(DatabaseOf(FilesOf(run)), DatabaseOf(made ? after : before)) << step;
    ExpectNoTemporaryFile(run, step);
  }
}

// FL.HDR.tmp that does not describe FLFOOD.DAT (here: the new FLFOOD.DAT never came) is removed.
TEST(SupplementRepair, StagedIndexThatDisagreesIsRemoved) {
  for (SupplementOperation op : {SupplementOperation::Insert, SupplementOperation::Delete}) {
    SupplementRun run(3);
    const Files before = FilesOf(run);
    CrashBefore(run, op, "FLFOOD.DAT");
    std::filesystem::remove(run.folder / "FLFOOD.DAT.tmp");
    EXPECT_EQ(RepairFoodDatabase(run.folder.path()), RepairResult::Sound);
    EXPECT_EQ(FilesOf(run).food, before.food);
    EXPECT_EQ(FilesOf(run).index, before.index);
    ExpectNoTemporaryFile(run, "disagreeing");
  }
}

// A directory in a temporary file's place is not ours to remove; missing files are not made.
TEST(SupplementRepair, LeavesWhatIsNotItsOwn) {
  SupplementRun run(1);
  std::filesystem::create_directory(run.folder / "FL.HDR.tmp");
  std::filesystem::create_directory(run.folder / "FLFOOD.DAT.tmp");
  EXPECT_EQ(RepairFoodDatabase(run.folder.path()), RepairResult::Sound);
  EXPECT_TRUE(std::filesystem::is_directory(run.folder / "FL.HDR.tmp"));
  EXPECT_TRUE(std::filesystem::is_directory(run.folder / "FLFOOD.DAT.tmp"));

  SupplementRun missing(1);
  std::filesystem::remove(missing.folder / "FLFOOD.DAT");
  std::filesystem::remove(missing.folder / "FL.HDR");
  EXPECT_EQ(RepairFoodDatabase(missing.folder.path()), RepairResult::Sound);
  EXPECT_FALSE(missing.folder.Exists("FLFOOD.DAT"));
  EXPECT_FALSE(missing.folder.Exists("FL.HDR"));
}

// After the title screen, before the main menu: the user is told, and the menu follows.
TEST(SupplementRepair, StartUpSaysItRepaired) {
  SupplementRun run(3);
  CrashBefore(run, SupplementOperation::Insert, "FL.HDR");
  run.console.keys.Add("{Enter}");
  test::RunUntilScriptEnds([&] { RunProgram(run.console.con, run.folder.path()); });
  EXPECT_TRUE(
      test::RowsAre(run.screen(), {{8, "                   THE FOOD DATABASE WAS REPAIRED:"},
                                   {10,
                                    "                   THE LAST CHANGE OF YOUR OWN "
                                    "FOODS IS COMPLETE."},
                                   {12, "                   PRESS ENTER TO CONTINUE."}}));
  // Main menu item 2 then shows the category as the finished change left it.
  run.console.keys.Add("{Enter}{Down}{Enter}{Up}{Enter}");  // repaired once: no notice now
  test::RunUntilScriptEnds([&] { RunProgram(run.console.con, run.folder.path()); });
  EXPECT_EQ(test::TextAt(run.screen(), 1, 25, 31), "SUPPLEMENT FOOD DATA MANAGEMENT");
  EXPECT_EQ(test::TextAt(run.screen(), 4, 13, 8), "NEW FOOD");
  EXPECT_EQ(test::TextAt(run.screen(), 6, 13, 11), "USER FOOD 3");
}

}  // namespace
}  // namespace fl
