// Damaged dieter files: values the program never writes are refused before any arithmetic, with
// a message naming file and record; record 1 follows the plan; stale temporary files go away on
// the next opening; files that are not regular files are refused without blocking.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "diet/dieter_files.h"
#include "diet_run.h"
#include "support/screen_match.h"

namespace fl {
namespace {

using test::DietRun;
using test::Line;

const std::string kManLine = PlanLine(test::RegisteredMan());

// The man's plan line with field `n` (from 1) replaced by `text`.
std::string WithField(int n, const std::string& text) {
  std::string line = kManLine;
  size_t start = 0;
  for (int i = 1; i < n; ++i) start = line.find(',', start) + 1;
  size_t end = line.find_first_of(",\r", start);
  return line.replace(start, end - start, text);
}

TEST(DamagedPlan, ValuesTheProgramNeverWritesAreRefused) {
  struct Case {
    int field;
    const char* value;
  } cases[] = {
      {1, "\"MM\""},
      {1, "\"\""},
      {1, "\"X\""},
      {2, "11"},
      {2, "3.4E+38"},
      {3, "3.4E+38"},
      {3, "47"},
      {4, "\"medium\""},
      {5, "2447528"},  // start day number off by
                       // one
      {6, "13"},
      {7, "0"},
      {8, "101"},
      {8, "89.5"},
      {9, "1000"},
      {10, "2447527"},  // target on the start day
      {14, "-5"},
      {15, "40000"},
      {16, "0"},
      {18, "-1"},
      {18, "1E+30"},
      {19, "1000"},
      {20, "-1"},
      {20, "0.5"},
      {20, "2"},  // more days than entries
      {21, "-1"},
      {22, "1E+30"},
  };
  EXPECT_TRUE(ParsePlanLine(kManLine, kPlanFields));
  for (const Case& c : cases) {
    std::string line = WithField(c.field, c.value);
    EXPECT_FALSE(ParsePlanLine(line, kPlanFields)) << line;
    // The listing reads 19 fields and checks those.
    EXPECT_EQ(ParsePlanLine(line, kListedPlanFields).has_value(), c.field > kListedPlanFields)
        << line;
  }
  // A 200-character Sex is no plan, and neither is a line too long to be one.
  EXPECT_FALSE(ParsePlanLine(WithField(1, "\"" + std::string(200, 'M') + "\""), kPlanFields));
}

TEST(DamagedLog, RecordsTheProgramNeverWritesAreRefused) {
  const LogEntryRecord good{1, 2, 89, 3236, 2650, 2500, 0, 179.2f};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    LogEntryRecord record;
  } cases[] = {
      {"month 0", {0, 2, 89, 3236, 2650, 2500, 0, 179.2f}},
      {"month 13", {13, 2, 89, 3236, 2650, 2500, 0, 179.2f}},
      {"day 0", {1, 0, 89, 3236, 2650, 2500, 0, 179.2f}},
      {"day 32", {1, 32, 89, 3236, 2650, 2500, 0, 179.2f}},
      {"year 9", {1, 2, -9, 3236, 2650, 2500, 0, 179.2f}},
      {"year 101", {1, 2, 101, 3236, 2650, 2500, 0, 179.2f}},
      {"diet 0", {1, 2, 89, 3236, 0, 2500, 0, 179.2f}},
      {"diet 10000", {1, 2, 89, 3236, 10000, 2500, 0, 179.2f}},
      {"eaten -1", {1, 2, 89, 3236, 2650, -1, 0, 179.2f}},
      {"eaten 10000", {1, 2, 89, 3236, 2650, 10000, 0, 179.2f}},
      {"actual NaN", {1, 2, 89, 3236, 2650, 2500, nan, 179.2f}},
      {"computed NaN", {1, 2, 89, 3236, 2650, 2500, 0, nan}},
      {"computed infinite", {1, 2, 89, 3236, 2650, 2500, 0, inf}},
      {"computed 1000", {1, 2, 89, 3236, 2650, 2500, 0, 1000}},
      {"actual -1", {1, 2, 89, 3236, 2650, 2500, -1, 179.2f}},
  };
  EXPECT_TRUE(LogEntryUsable(good));
  for (const Case& c : cases) {
    EXPECT_FALSE(LogEntryUsable(c.record)) << c.what;

    // UPDATE and LIST LOG name the file and the record instead of using it.
    DietPlanRecord plan = test::RegisteredMan();
    plan.entryCount = 2;
    for (const char* keys : {"{Down}{Enter}JOHN{Enter}", "{Down}{Down}{Enter}JOHN{Enter}"}) {
      DietRun run;
      test::WriteDieter(run.folder, "JOHN", plan, {test::kManFirstRecord, c.record});
      run.Run(keys);
      EXPECT_TRUE(test::RowsAre(
          run.screen(), {{22, Line({{15, "FILE JOHN.LOG IS DAMAGED: LOG RECORD 2 IS NOT VALID."}})},
                         {23, Line({{27, "PRESS ENTER TO CONTINUE."}})}}))
          << c.what << " " << keys;
    }
  }
}

// The update refuses to save a day whose figures it would itself call damaged.
TEST(DamagedLog, ADayOutOfRangeIsNotSaved) {
  DieterFiles files = DieterFilesFor(test::TempFolder().path(), "JOHN");
  IoStatus st = SaveDieter(files, test::RegisteredMan(), 2, {1, 2, 89, 3236, 2650, 2500, 0, 1000},
                           PlanView{});
  EXPECT_EQ(st.message, "THE DAY'S FIGURES ARE OUT OF RANGE. NOTHING WAS CHANGED.");
}

// A registration over an existing dieter cut short before the plan's rename leaves the old plan
// with the new record 1; the next opening writes record 1 again from the plan.
TEST(FirstRecord, MendedFromThePlanOnOpening) {
  DietRun run;
  DietPlanRecord plan = test::RegisteredMan();
  plan.entryCount = 2;
  const LogEntryRecord second{1, 2, 89, 3236, 2650, 2500, 0, 179.2f};
  test::WriteDieter(run.folder, "JOHN", plan, {{2, 1, 89, 3300, 2700, 0, 190, 190}, second});
  run.Run("{Down}{Down}{Enter}JOHN{Enter}");
  EXPECT_TRUE(test::RowsAre(run.screen(), {{11, Line({{8, "01/01/89"},
                                                      {20, "3236"},
                                                      {31, "2652"},
                                                      {41, "****"},
                                                      {50, "180.0"},
                                                      {60, "180.0"}})}}));
  std::string log = run.File("JOHN.LOG");
  auto first = EncodeLogEntry(test::kManFirstRecord);
  auto next = EncodeLogEntry(second);
  EXPECT_EQ(log, std::string(first.begin(), first.end()) + std::string(next.begin(), next.end()));
}

// One more day would make EntryCount 10,000,000, which the plan line can no longer hold exactly
// (10,000,001 would be written as 1E+07), let alone single precision past 16,777,216.
TEST(FullLog, UpdateRefusedWithAMessage) {
  DietRun run;
  DietPlanRecord plan = test::RegisteredMan();
  plan.entryCount = 9999999;
  test::WriteDieter(run.folder, "JOHN", plan, {test::kManFirstRecord});
  std::filesystem::resize_file(run.folder / "JOHN.LOG", 9999999ull * kLogRecordLength);  // sparse
  const std::string planLine = run.File("JOHN");
  run.Run("{Down}{Enter}JOHN{Enter}");
  EXPECT_TRUE(test::RowsAre(
      run.screen(),
      {{22, Line({{14, "THE LOG OF JOHN IS FULL: NO MORE DAYS CAN BE RECORDED."}})}}));
  EXPECT_EQ(run.File("JOHN"), planLine);
  EXPECT_FALSE(run.folder.Exists("JOHN.BAK"));
}

// Stale temporary files of the dieter are removed on the next opening; one that is a symlink is
// removed, and the file it points to is never written.
TEST(StaleTemporaryFiles, RemovedOnOpeningAndNeverFollowed) {
  DietRun run;
  test::WriteDieter(run.folder, "JOHN", test::RegisteredMan(), {test::kManFirstRecord});
  run.folder.Write("JOHN.tmp", "half a plan");
  run.folder.Write("JOHN.BAK.tmp", "half a backup");
  run.Run("{Down}{Down}{Enter}JOHN{Enter}");
  EXPECT_FALSE(run.folder.Exists("JOHN.tmp"));
  EXPECT_FALSE(run.folder.Exists("JOHN.BAK.tmp"));

  DietRun other;
  other.folder.Write("OTHER", "other");
  std::filesystem::create_symlink(other.folder / "OTHER", other.folder / "JOHN.tmp");
  other.Run(test::kRegisterMan);
  EXPECT_EQ(other.File("OTHER"), "other");
  EXPECT_EQ(other.File("JOHN"), kManLine);
}

// A FIFO or a folder in a dieter file's place is refused at once with a message naming it; the
// dieter is not taken for a new one.
TEST(NotRegularFiles, RefusedWithoutBlocking) {
  struct Case {
    const char* what;
    const char* file;
    bool fifo;
    const char* keys;
    std::string row22;
  } cases[] = {
      {"plan FIFO, REGISTER", "JOHN", true, "{Enter}JOHN{Enter}",
       Line({{17, "CANNOT READ FILE JOHN: IT IS NOT A REGULAR FILE."}})},
      {"plan FIFO, UPDATE", "JOHN", true, "{Down}{Enter}JOHN{Enter}",
       Line({{17, "CANNOT READ FILE JOHN: IT IS NOT A REGULAR FILE."}})},
      {"plan folder, LIST LOG", "JOHN", false, "{Down}{Down}{Enter}JOHN{Enter}",
       Line({{17, "CANNOT READ FILE JOHN: IT IS NOT A REGULAR FILE."}})},
      {"log FIFO, UPDATE", "JOHN.LOG", true, "{Down}{Enter}JOHN{Enter}",
       Line({{15, "CANNOT READ FILE JOHN.LOG: NO SUCH DEVICE OR ADDRESS."}})},
  };
  for (const Case& c : cases) {
    DietRun run;
    if (std::string(c.file) != "JOHN") run.folder.Write("JOHN", kManLine);
    if (c.fifo) {
      ASSERT_EQ(::mkfifo((run.folder / c.file).c_str(), 0644), 0);
    } else {
      std::filesystem::create_directory(run.folder / c.file);
    }
    run.Run(c.keys);
    EXPECT_TRUE(test::RowsAre(run.screen(), {{22, c.row22}})) << c.what;
    EXPECT_FALSE(run.folder.Exists("JOHN.BAK")) << c.what;
  }

  // A FIFO as the backup is replaced like any old backup.
  DietRun run;
  test::WriteDieter(run.folder, "JOHN", test::RegisteredMan(), {test::kManFirstRecord});
  ASSERT_EQ(::mkfifo((run.folder / "JOHN.BAK").c_str(), 0644), 0);
  run.Run("{Down}" + test::UpdateDay("2000"));
  EXPECT_EQ(run.File("JOHN.BAK"), kManLine);
}

}  // namespace
}  // namespace fl
