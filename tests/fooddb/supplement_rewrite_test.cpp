// Rewriting the user's foods: the records each operation leaves in FLFOOD.DAT, FLUSER.DAT and
// FL.HDR, byte for byte, and what a write that fails leaves behind.
#include "fooddb/supplement_rewrite.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "storage/record_file.h"
#include "supplement_run.h"
#include "support/screen_match.h"

namespace fl {
namespace {

using test::Enters;
using test::kAppend;
using test::kDelete;
using test::kInsert;
using test::LabelFood;
using test::RecordBytes;
using test::SupplementRun;
using test::TextAt;

FoodRecord LabelRecord(std::string_view description) {
  FoodRecord food;
  SetDescription(food, description);
  food.calories = 385;
  food.protein = 87;
  food.thiamine = 105;
  return food;
}

// FL.HDR with value 23 of record 1 set to `end`; everything else as it was.
std::string WithEnd(std::string index, long end) {
  std::vector<uint8_t> record(index.begin(), index.begin() + 52);
  PutI16(record, 44, int16_t(end));
  std::copy(record.begin(), record.end(), index.begin());
  return index;
}

// The supplementary foods in records 901 to 903: 900 foods before them.
FoodsByCategory WorkedExampleFoods() {
  FoodsByCategory foods = test::StandardFixtureFoods();
  foods[1].clear();
  for (int i = 1; i <= 900 - 60; ++i) {
    std::string name = std::to_string(10000 + i);
    foods[1].push_back(test::MakeFixtureFood("A" + name, i));
  }
  foods[22] = {test::MakeFixtureFood("A FOOD", 10), test::MakeFixtureFood("B FOOD", 20),
               test::MakeFixtureFood("C FOOD", 30)};
  return foods;
}

// INSERT before 902, then DELETE of 901, as the files show it.
TEST(SupplementRewrite, InsertThenDeleteWorkedExample) {
  SupplementRun run(WorkedExampleFoods());
  ASSERT_EQ(run.bounds.Begin(22), 901);
  ASSERT_EQ(run.bounds.End(22), 904);
  const std::string food = run.File("FLFOOD.DAT");
  const std::string index = run.File("FL.HDR");
  const std::string before = food.substr(0, 900 * 65);
  const std::string a = food.substr(900 * 65, 65), b = food.substr(901 * 65, 65),
                    c = food.substr(902 * 65, 65);
  const std::string added = RecordBytes(LabelRecord("NEW FOOD"));

  const std::string insert = std::string(kInsert) + "{Down}{Enter}" + LabelFood("NEW FOOD");
  SupplementRun inserted(WorkedExampleFoods());
  inserted.Run(insert);
  EXPECT_EQ(inserted.File("FLUSER.DAT"), a + added + b + c);
  EXPECT_EQ(inserted.File("FLFOOD.DAT"), before + a + added + b + c);
  EXPECT_EQ(inserted.File("FL.HDR"), WithEnd(index, 905));
  EXPECT_EQ(inserted.bounds.End(22), 905);

  run.Run(insert + kDelete + "{Enter}");
  EXPECT_EQ(run.File("FLUSER.DAT"), added + b + c + c);           // its longer tail kept
  EXPECT_EQ(run.File("FLFOOD.DAT"), before + added + b + c + c);  // the old 904 behind the end
  EXPECT_EQ(run.File("FL.HDR"), WithEnd(index, 904));
  EXPECT_EQ(run.bounds.End(22), 904);
  EXPECT_EQ(run.UserFoods(), (std::vector<std::string>{"NEW FOOD", "B FOOD", "C FOOD"}));
  // After the rewrite the list shows the category without highlight, under the menu.
  EXPECT_EQ(TextAt(run.screen(), 3, 13, 8), "NEW FOOD");
  EXPECT_EQ(TextAt(run.screen(), 6, 13, 6), "      ");
  EXPECT_EQ(run.screen().At(3, 13).bg, 0);
  EXPECT_EQ(run.screen().At(10, 2).bg, 7);
}

TEST(SupplementRewrite, OperationsOnTheRun) {
  const FoodRecord x = LabelRecord("X");
  const auto r = [](const char* name) { return RecordBytes(test::MakeFixtureFood(name, 0)); };
  const std::string run = r("A") + r("B") + r("C");
  struct Case {
    SupplementOperation op;
    long chosen;
    std::string after;
  } cases[] = {
      {SupplementOperation::Append, 10, r("A") + r("B") + r("C") + RecordBytes(x)},
      {SupplementOperation::Insert, 10, RecordBytes(x) + r("A") + r("B") + r("C")},
      {SupplementOperation::Insert, 12, r("A") + r("B") + RecordBytes(x) + r("C")},
      {SupplementOperation::Change, 11, r("A") + RecordBytes(x) + r("C")},
      {SupplementOperation::Delete, 12, r("A") + r("B")},
      {SupplementOperation::Delete, 10, r("B") + r("C")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RewrittenRun(run, 10, c.op, c.chosen, std::span(&x, 1)), c.after) << int(c.op) << " " << c.chosen;
  EXPECT_EQ(RewrittenRun("", 10, SupplementOperation::Append, 10, std::span(&x, 1)), RecordBytes(x));
}

TEST(SupplementRewrite, AppendToEmptyCategoryAndDeleteTheOnlyFood) {
  SupplementRun run;
  const std::string food = run.File("FLFOOD.DAT");
  const std::string index = run.File("FL.HDR");
  run.Run(std::string(kAppend) + LabelFood("OATS"));
  EXPECT_EQ(run.File("FLFOOD.DAT"), food + RecordBytes(LabelRecord("OATS")));
  EXPECT_EQ(run.File("FLUSER.DAT"), RecordBytes(LabelRecord("OATS")));
  EXPECT_EQ(run.File("FL.HDR"), WithEnd(index, 65));
  EXPECT_EQ(TextAt(run.screen(), 3, 13, 31), "OATS                           ");

  SupplementRun gone;
  gone.Run(std::string(kAppend) + LabelFood("OATS") + kDelete + "{Enter}" + kInsert);
  EXPECT_EQ(gone.bounds.Count(22), 0);
  EXPECT_EQ(gone.File("FL.HDR"), index);
  EXPECT_EQ(gone.File("FLFOOD.DAT"), food + RecordBytes(LabelRecord("OATS")));  // left behind
  EXPECT_EQ(TextAt(gone.screen(), 3, 13, 4), "    ");
  EXPECT_EQ(TextAt(gone.screen(), 10, 20, 15), "NO DATA IN FILE");
}

// What stands in the way of a write, and the file the message names.
struct Obstacle {
  const char* name;
  std::function<void(const test::TempFolder&)> place;
  const char* named;
};

void MakeDirectory(const test::TempFolder& folder, const char* name) {
  std::filesystem::create_directory(folder / name);
}

// A failed write names the file, changes nothing (files, bounds) and returns to the menu.
TEST(SupplementRewrite, FailedWriteChangesNothing) {
  const Obstacle obstacles[] = {
      {"FLUSER.DAT.tmp", [](auto& f) { MakeDirectory(f, "FLUSER.DAT.tmp"); }, "FLUSER.DAT.TMP"},
      {"FLFOOD.DAT.tmp", [](auto& f) { MakeDirectory(f, "FLFOOD.DAT.tmp"); }, "FLFOOD.DAT.TMP"},
      {"FL.HDR.tmp", [](auto& f) { MakeDirectory(f, "FL.HDR.tmp"); }, "FL.HDR.TMP"},
      {"FLUSER.DAT dir", [](auto& f) { MakeDirectory(f, "FLUSER.DAT"); }, "FLUSER.DAT"},
  };
  for (const Obstacle& o : obstacles) {
    for (const std::string& op : {std::string(kAppend) + LabelFood("OATS"),
                                  std::string(kInsert) + "{Enter}" + LabelFood("OATS"),
                                  std::string(kDelete) + "{Down}{Enter}"}) {
      SupplementRun run(2);
      o.place(run.folder);
      const std::string food = run.File("FLFOOD.DAT");
      const std::string index = run.File("FL.HDR");
      const CategoryBounds bounds = run.bounds;
      run.Run(op);
      EXPECT_EQ(run.File("FLFOOD.DAT"), food) << o.name;
      EXPECT_EQ(run.File("FL.HDR"), index) << o.name;
      EXPECT_EQ(run.bounds.first, bounds.first) << o.name;
      const std::string message = test::Row(run.screen(), 24);
      EXPECT_NE(message.find(" " + std::string(o.named) + ": "), std::string::npos)
          << o.name << ": " << message;
      EXPECT_NE(message.find("NOTHING CHANGED"), std::string::npos) << message;
      EXPECT_EQ(run.screen().At(10, 2).bg, 7) << o.name;  // back at the menu
      for (const char* tmp : {"FLUSER.DAT.tmp", "FLFOOD.DAT.tmp", "FL.HDR.tmp"}) {
        if (std::string(o.name) != tmp) {
          EXPECT_FALSE(run.folder.Exists(tmp)) << o.name << " left " << tmp;
        }
      }
    }
  }
}

TEST(SupplementRewrite, ReadOnlyFolder) {
  SupplementRun run(1);
  ::chmod(run.folder.path().c_str(), 0555);
  if (::access(run.folder.path().c_str(), W_OK) == 0)
    GTEST_SKIP() << "this user writes into read-only folders (root)";
  const std::string food = run.File("FLFOOD.DAT");
  run.Run(std::string(kAppend) + LabelFood("OATS"));
  EXPECT_EQ(run.File("FLFOOD.DAT"), food);
  EXPECT_EQ(run.bounds.End(22), 65);
  EXPECT_NE(test::Row(run.screen(), 24).find("FLUSER.DAT"), std::string::npos);
}

// A missing FLFOOD.DAT or FL.HDR is the missing-file exit and is never created.
TEST(SupplementRewrite, MissingFilesAreNeverCreated) {
  {
    SupplementRun run(1);
    std::filesystem::remove(run.folder / "FLFOOD.DAT");
    EXPECT_THROW(run.Run(kDelete), MissingFile);
    EXPECT_FALSE(run.folder.Exists("FLFOOD.DAT"));
  }
  {
    SupplementRun run(1);
    std::filesystem::remove(run.folder / "FL.HDR");
    const std::string food = run.File("FLFOOD.DAT");
    try {
      run.Run(std::string(kAppend) + LabelFood("OATS"));
      ADD_FAILURE() << "no missing-file exit";
    } catch (const MissingFile& missing) {
      EXPECT_EQ(missing.name, "FL.HDR");
    }
    EXPECT_FALSE(run.folder.Exists("FL.HDR"));
    EXPECT_FALSE(run.folder.Exists("FLUSER.DAT"));
    EXPECT_EQ(run.File("FLFOOD.DAT"), food);
  }
  {  // FLFOOD.DAT cut short behind the list's back
    SupplementRun run(2);
    std::filesystem::resize_file(run.folder / "FLFOOD.DAT", 64 * 65);
    CategoryBounds bounds = run.bounds;
    EXPECT_THROW(RewriteSupplementary(run.folder.path(), bounds, SupplementOperation::Append, 64,
                                      LabelRecord("OATS")),
                 MissingFile);
    EXPECT_EQ(bounds.first, run.bounds.first);
  }
}

}  // namespace
}  // namespace fl

namespace fl {
namespace {

// Another copy of the program appended a food after this one read its bounds: the APPEND is
// refused in one line and the list shows the foods as they now stand.
TEST(SupplementRewrite, AChangeByAnotherCopyIsShownNotOverwritten) {
  SupplementRun run(2);
  CategoryBounds theirs = run.bounds;
  ASSERT_TRUE(RewriteSupplementary(run.folder.path(), theirs, SupplementOperation::Append, 0,
                                   LabelRecord("THEIRS"))
                  .ok);
  const std::string food = run.File("FLFOOD.DAT");
  run.Run(std::string(kAppend) + LabelFood("OATS"));
  EXPECT_EQ(test::Row(run.screen(), 24),
            "THE FOOD DATABASE WAS CHANGED BY ANOTHER COPY OF THE PROGRAM; NOTHING CHANGED.");
  EXPECT_EQ(run.File("FLFOOD.DAT"), food);
  EXPECT_EQ(run.bounds.first, theirs.first);
  EXPECT_EQ(TextAt(run.screen(), 5, 13, 6), "THEIRS");
  EXPECT_EQ(run.UserFoods(), (std::vector<std::string>{"USER FOOD 1", "USER FOOD 2", "THEIRS"}));
}

}  // namespace
}  // namespace fl

namespace fl {
namespace {

// Value 23 of FL.HDR is a signed 16-bit number: the last food can be record 32,766. A change
// that would need a food beyond it is refused, and nothing is written.
TEST(SupplementRewrite, NoFoodBeyondWhatValue23CanCount) {
  using Op = SupplementOperation;
  struct Case {
    int userFoods;  // from record 64
    Op op;
    bool made;
  } cases[] = {
      {32702, Op::Append, true}, {32703, Op::Append, false}, {32703, Op::Insert, false},
      {32703, Op::Change, true}, {32703, Op::Delete, true},
  };
  for (const Case& c : cases) {
    SupplementRun run(c.userFoods);
    const std::string food = run.File("FLFOOD.DAT");
    CategoryBounds bounds = run.bounds;
    RewriteOutcome out =
        RewriteSupplementary(run.folder.path(), bounds, c.op, 64, LabelRecord("OATS"));
    EXPECT_EQ(out.ok, c.made) << c.userFoods << " " << int(c.op);
    if (c.made) continue;
    EXPECT_EQ(out.message, "cannot write FLFOOD.DAT: it holds as many foods as it can");
    EXPECT_EQ(run.File("FLFOOD.DAT"), food);
    EXPECT_EQ(bounds.first, run.bounds.first);
  }
  SupplementRun full(32702);
  full.Run(std::string(kAppend) + LabelFood("OATS"));
  EXPECT_EQ(LoadCategoryBounds(full.folder.path()).End(22), 32767);
}

// A FLUSER.DAT that cannot serve is told before the user types a food, and nothing changes. A
// huge one is not read (it can never hold more than 32,767 records).
TEST(SupplementRewrite, AnUnusableWorkFileIsToldBeforeTheForm) {
  struct Case {
    const char* what;
    std::function<void(const test::TempFolder&)> spoil;
    const char* message;
  } cases[] = {
      {"1 GiB", [](auto& f) { std::filesystem::resize_file(f / "FLUSER.DAT", 1ull << 30); },
       "CANNOT USE FLUSER.DAT: IT IS FAR TOO LARGE; NOTHING CHANGED."},
      {"a folder", [](auto& f) { std::filesystem::create_directory(f / "FLUSER.DAT"); },
       "CANNOT USE FLUSER.DAT: IT IS NOT A PLAIN FILE; NOTHING CHANGED."},
  };
  for (const Case& c : cases) {
    for (const char* op : {kAppend, kInsert, kDelete}) {
      SupplementRun run(2);
      if (std::string(c.what) != "a folder") run.folder.Write("FLUSER.DAT", "");
      c.spoil(run.folder);
      const std::string food = run.File("FLFOOD.DAT");
      run.Run(op);
      EXPECT_EQ(test::Row(run.screen(), 24), c.message) << c.what;
      EXPECT_EQ(run.screen().At(3, 13).ch, ' ') << c.what << ": no list, no form";
      EXPECT_EQ(run.File("FLFOOD.DAT"), food) << c.what;
    }
  }
}

}  // namespace
}  // namespace fl
