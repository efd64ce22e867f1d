// What a second copy of the program sees: while another copy holds the data folder's lock, every
// writer gives up after a bounded wait with the files-in-use message and changes nothing; a
// change made on a view another copy has since changed is refused and the view brought up to
// date.
#include "storage/folder_lock.h"

#include <gtest/gtest.h>

#include "diet/dieter_files.h"
#include "fooddb/food_file.h"
#include "fooddb/supplement_repair.h"
#include "fooddb/supplement_rewrite.h"
#include "meals/menu_file.h"
#include "support/food_fixture.h"
#include "support/scripted_keys.h"
#include "support/temp_folder.h"

namespace fl {
namespace {

TEST(FolderLock, OneHolderAtATimeAndReleasedWithItsOwner) {
  test::TempFolder folder;
  {
    FolderLock first(folder.path());
    ASSERT_TRUE(first);
    FolderLock second(folder.path());  // another open file: flock excludes it like a process
    EXPECT_FALSE(second);
    EXPECT_EQ(second.status().error, kFilesInUse);
    EXPECT_EQ(second.status().message, kFilesInUseMessage);
  }
  EXPECT_TRUE(FolderLock(folder.path()));
  EXPECT_TRUE(folder.Exists("FL.LCK"));
}

TEST(FolderLock, ALockFileThatCannotBeUsedIsReported) {
  test::TempFolder folder;
  std::filesystem::create_symlink("elsewhere", folder / "FL.LCK");  // never followed
  FolderLock lock(folder.path());
  EXPECT_FALSE(lock);
  EXPECT_NE(lock.status().message.find("cannot lock FL.LCK"), std::string::npos);
  // The diet screens name the lock file's trouble; no other copy is blamed for it.
  OpenedDieter opened = OpenDieter(DieterFilesFor(folder.path(), "JOHN"), kPlanFields);
  EXPECT_EQ(opened.message.rfind("CANNOT LOCK FILE FL.LCK: ", 0), 0u) << opened.message;
}

struct Database {
  test::TempFolder folder;
  CategoryBounds bounds = test::WriteStandardFoodFixture(folder.path(), 2);
  std::string Files() const {
    return folder.Read("FLFOOD.DAT") + folder.Read("FL.HDR") + folder.Read("FLUSER.DAT");
  }
};

// Every writer, while another copy holds the lock: the files-in-use message, nothing written.
TEST(SecondCopy, WritersGiveUpWhileTheFilesAreInUse) {
  Database db;
  const DietPlanRecord man{"M", 35,   70,   "M", 2447527, {1, 1, 89}, 180, 2447617, {4, 1, 89},
                           165, 3236, 2652, 1,   0,       180,        0,   0,       0};
  const DieterFiles dieter = DieterFilesFor(db.folder.path(), "JOHN");
  ASSERT_TRUE(SaveDieter(dieter, man, 1, FirstLogEntry(man), {}));
  const std::string before = db.Files() + db.folder.Read("JOHN") + db.folder.Read("JOHN.LOG");
  db.folder.Write("FL.HDR.tmp", "another copy's staged file");

  FolderLock other(db.folder.path());
  ASSERT_TRUE(other);
  RewriteOutcome food =
      RewriteSupplementary(db.folder.path(), db.bounds, SupplementOperation::Append, 0,
                           test::MakeFixtureFood("OATS", 1));
  EXPECT_EQ(food.message, kFilesInUseMessage);
  EXPECT_FALSE(food.madeAnyway || food.stale);

  OpenedDieter opened = OpenDieter(dieter, kPlanFields);
  EXPECT_EQ(opened.message, "FILES IN USE BY ANOTHER COPY OF THE PROGRAM. NOTHING WAS CHANGED.");
  DietPlanRecord next = man;
  next.entryCount = 2;
  IoStatus saved = SaveDieter(dieter, next, 2, FirstLogEntry(man), PlanView{true, PlanLine(man)});
  EXPECT_EQ(saved.message, "FILES IN USE BY ANOTHER COPY OF THE PROGRAM. NOTHING WAS CHANGED.");

  MealMenu menu;
  menu.count = 1;
  menu.items[1] = MealItem{1, 1, "", 0};
  EXPECT_EQ(WriteMenuFile(db.folder / "LUNCH.MNU", menu).error, kFilesInUse);

  EXPECT_EQ(RepairFoodDatabase(db.folder.path()), RepairResult::Sound);
  EXPECT_EQ(db.folder.Read("FL.HDR.tmp"), "another copy's staged file");  // not ours to remove
  EXPECT_EQ(db.Files() + db.folder.Read("JOHN") + db.folder.Read("JOHN.LOG"), before);
  EXPECT_FALSE(db.folder.Exists("LUNCH.MNU"));
}

// The user's foods as the screen's list shows them.
void ShowList(const std::filesystem::path& folder, CategoryBounds& bounds) {
  FoodFile foods = FoodFile::Open(folder, bounds);
  bounds.userFoodsSeen = UserFoodsFingerprint(*foods.ReadRun(bounds.Begin(22), bounds.End(22)));
}

// Another copy changes the user's foods between this copy's list and its change: with the bounds
// moved (an APPEND) or left as they were (a CHANGE, or a DELETE then an APPEND).
TEST(SecondCopy, AChangeOnAStaleViewIsRefused) {
  using Op = SupplementOperation;
  struct Case {
    const char* what;
    std::vector<std::pair<Op, long>> other;  // the other copy's changes, on record numbers
  } cases[] = {
      {"append", {{Op::Append, 0}}},
      {"change", {{Op::Change, 64}}},
      {"delete then append", {{Op::Delete, 64}, {Op::Append, 0}}},
  };
  for (const Case& c : cases) {
    Database db;
    CategoryBounds mine = db.bounds;
    ShowList(db.folder.path(), mine);
    CategoryBounds theirs = db.bounds;
    for (auto [op, record] : c.other) {
      ASSERT_TRUE(RewriteSupplementary(db.folder.path(), theirs, op, record,
                                       test::MakeFixtureFood("THEIRS", 2))
                      .ok);
    }
    const std::string files = db.Files();
    RewriteOutcome out =
        RewriteSupplementary(db.folder.path(), mine, Op::Delete, 64, test::MakeFixtureFood("", 0));
    EXPECT_FALSE(out.ok) << c.what;
    EXPECT_TRUE(out.stale) << c.what;
    EXPECT_EQ(out.message, kChangedByAnotherCopy) << c.what;
    EXPECT_EQ(db.Files(), files) << c.what;
    EXPECT_EQ(mine.first, theirs.first) << c.what;  // the list shown next is the current one
    CategoryBounds current = mine;
    ShowList(db.folder.path(), current);
    EXPECT_EQ(mine.userFoodsSeen, current.userFoodsSeen) << c.what;
    // On the view brought up to date the change goes through.
    EXPECT_TRUE(
        RewriteSupplementary(db.folder.path(), mine, Op::Delete, 64, test::MakeFixtureFood("", 0))
            .ok)
        << c.what;
  }
}

}  // namespace
}  // namespace fl
