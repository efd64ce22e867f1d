/*
 * Checks the dieter's files: the plan as one text line of comma-separated fields ending in CR LF,
 * refusal of damaged or cut lines, the 20-byte log record, and saving, backing up and opening in a
 * temporary folder. SaveDieter writes the day's log record and the plan together. A directory
 * placed where one of its files goes makes a write fail, and both files must then stay as they
 * were. OpenDieter reports Missing, Damaged or Ok, with a message that names the file and, for the
 * log, the record.
 */
#include "diet/dieter_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "diet_run.h"
#include "support/temp_folder.h"

namespace fl {
namespace {

// 22 fields. Fields 17 to 22 hold the entry count, total calories, reference weight, days and
// calories since weighing, and measured maintenance.
const char kManLine[] =
    "\"M\",35,70,\"M\",2447527,1,1,89,180,2447617,4,1,89,165,3236,2652,1,0,180,0,0,0\r\n";

DietPlanRecord Man() {
  return test::RegisteredMan();
}

// 3166.6667 is written with seven significant digits as 3166.667 and read back as that. Lowercase
// sex and frame are kept as given.
TEST(PlanLine, WrittenAndReadBack) {
  EXPECT_EQ(PlanLine(Man()), kManLine);
  EXPECT_EQ(ParsePlanLine(kManLine, kPlanFields), Man());

  DietPlanRecord measured = Man();
  measured.entryCount = 7;
  measured.totalCalories = 12000;
  measured.referenceWeight = 178;
  measured.measuredMaintenance = 3166.6667f;
  measured.sex = "f";
  measured.frame = "l";
  EXPECT_EQ(PlanLine(measured),
            "\"f\",35,70,\"l\",2447527,1,1,89,180,2447617,4,1,89,165,3236,2652,7,12000,178,0,0,"
            "3166.667\r\n");
  std::optional<DietPlanRecord> back = ParsePlanLine(PlanLine(measured), kPlanFields);
  ASSERT_TRUE(back);
  EXPECT_FLOAT_EQ(back->measuredMaintenance, 3166.667f);
}

TEST(PlanLine, DamagedLinesAreRefused) {
  struct Case {
    const char* what;
    std::string line;
    int fields;
    bool readable;
  } cases[] = {
      {"21 fields", "\"M\",35,70,\"M\",2447527,1,1,89,180,2447617,4,1,89,165,3236,2652,1,0,180,0,0",
       kPlanFields, false},
      {"19 fields are enough for the listing",
       "\"M\",35,70,\"M\",2447527,1,1,89,180,2447617,4,1,89,165,3236,2652,1,0,180",
       kListedPlanFields, true},
      {"18 fields are not", "\"M\",35,70,\"M\",2447527,1,1,89,180,2447617,4,1,89,165,3236,2652,1",
       kListedPlanFields, false},
      {"a text for the age",
       "\"M\",\"35\",70,\"M\",2447527,1,1,89,180,2447617,4,1,89,165,3236,2652,1,0,180,0,0,0",
       kPlanFields, false},
      {"letters for a number",
       "\"M\",35,70,\"M\",2447527,1,1,89,180,2447617,4,1,89,165,abc,2652,1,0,180,0,0,0",
       kPlanFields, false},
      {"EntryCount 0",
       "\"M\",35,70,\"M\",2447527,1,1,89,180,2447617,4,1,89,165,3236,2652,0,0,180,0,0,0",
       kPlanFields, false},
      {"EntryCount -3",
       "\"M\",35,70,\"M\",2447527,1,1,89,180,2447617,4,1,89,165,3236,2652,-3,0,180,0,0,0",
       kPlanFields, false},
      {"EntryCount 2.5",
       "\"M\",35,70,\"M\",2447527,1,1,89,180,2447617,4,1,89,165,3236,2652,2.5,0,180,0,0,0",
       kPlanFields, false},
      {"EntryCount 1E+30",
       "\"M\",35,70,\"M\",2447527,1,1,89,180,2447617,4,1,89,165,3236,2652,1E+30,0,180,0,0,0",
       kPlanFields, false},
      {"a number past single precision",
       "\"M\",35,70,\"M\",2447527,1,1,89,180,2447617,4,1,89,1E+99,3236,2652,1,0,180,0,0,0",
       kPlanFields, false},
      {"empty", "", kPlanFields, false},
  };
  // The field count passed in decides how many fields must be present: 19 do for the listing, 18
  // do not.
  for (const Case& c : cases) {
    EXPECT_EQ(ParsePlanLine(c.line, c.fields).has_value(), c.readable) << c.what;
  }
}

// Cut short at every length or with any byte changed, a plan line is read or refused, never
// misread into a record that could not be used.
TEST(PlanLine, TruncatedOrFlippedNeverUnusable) {
  // Any record a cut line yields must have EntryCount of at least 1. Cuts of more than the last
  // three characters must be refused outright.
  std::string line = kManLine;
  for (size_t n = 0; n <= line.size(); ++n) {
    std::optional<DietPlanRecord> plan = ParsePlanLine(line.substr(0, n), kPlanFields);
    if (plan) {
      EXPECT_GE(plan->entryCount, 1) << n;
    }
    if (n < line.size() - 3) {
      EXPECT_FALSE(plan) << "cut at " << n;
    }
  }
  // Every position is replaced in turn by each of eight bytes. A parse may succeed, but never with
  // an entry count below 1.
  for (size_t at = 0; at < line.size(); ++at) {
    for (char c : {'\0', ',', '"', 'x', '9', '-', '\n', ' '}) {
      std::string damaged = line;
      damaged[at] = c;
      std::optional<DietPlanRecord> plan = ParsePlanLine(damaged, kPlanFields);
      if (plan) {
        EXPECT_GE(plan->entryCount, 1);
      }
    }
  }
}

TEST(LogEntryRecord, TwentyBytesLittleEndian) {
  LogEntryRecord r{1, 2, 89, 3228, 2653, 2000, 0, 179.6f};
  // Layout: month, day and year, then maintenance, diet and eaten, as six 16-bit fields, then
  // actual and computed weight as two 4-byte floats, 6 × 2 + 2 × 4 = 20.
  std::array<uint8_t, kLogRecordLength> want = {1,    0,    2, 0, 89, 0, 0x9C, 0x0C, 0x5D, 0x0A,
                                                0xD0, 0x07, 0, 0, 0,  0, 0x9A, 0x99, 0x33, 0x43};
  EXPECT_EQ(EncodeLogEntry(r), want);
  EXPECT_EQ(DecodeLogEntry(want), r);
  // Conversion to the 16-bit fields rounds halves to the even neighbour.
  LogEntryRecord made = MakeLogEntry({1, 2, 100}, 2.5f, 3.5f, 1999.5f, 150.25f, 149.9f);
  EXPECT_EQ(made, (LogEntryRecord{1, 2, 100, 2, 4, 2000, 150.25f, 149.9f}));
}

// Each test gets a fresh folder. record1 is the man's first log record as stored.
class DieterFilesTest : public ::testing::Test {
 protected:
  test::TempFolder dir;
  DieterFiles files = DieterFilesFor(dir.path(), "JOHN");
  std::string record1 = test::Bytes(
      {1, 0, 1, 0, 89, 0, 0xA4, 0x0C, 0x5C, 0x0A, 0, 0, 0, 0, 0x34, 0x43, 0, 0, 0x34, 0x43});
};

// Record 1 of a new dieter creates both files. No temporary plan is left once the rename is done.
TEST_F(DieterFilesTest, SaveWritesLogRecordAndPlan) {
  ASSERT_TRUE(SaveDieter(files, Man(), 1, {1, 1, 89, 3236, 2652, 0, 180, 180}, PlanView{}));
  EXPECT_EQ(dir.Read("JOHN"), kManLine);
  EXPECT_EQ(dir.Read("JOHN.LOG"), record1);
  EXPECT_FALSE(dir.Exists("JOHN.tmp"));
}

// A save that cannot be completed leaves both files as they were, whichever write fails.
TEST_F(DieterFilesTest, FailedSaveChangesNothing) {
  // The existing dieter has three records. Record 2 is then written in place and record 4
  // appended, so both paths are checked.
  const std::string oldPlan =
      "\"M\",35,70,\"M\",2447527,1,1,89,180,2447617,4,1,89,165,3236,2652,3,0,180,0,0,0\r\n";
  const std::string oldLog = record1 + record1 + record1;
  struct Case {
    const char* what;
    bool dieterExists;
    const char* blocker;  // made a directory
    long record;
    const char* message;
  } cases[] = {
      {"plan cannot be replaced, new dieter", false, "JOHN.tmp", 1,
       "CANNOT WRITE FILE JOHN. NOTHING WAS CHANGED."},
      {"plan cannot be replaced, record in place", true, "JOHN.tmp", 2,
       "CANNOT WRITE FILE JOHN. NOTHING WAS CHANGED."},
      {"plan cannot be replaced, record appended", true, "JOHN.tmp", 4,
       "CANNOT WRITE FILE JOHN. NOTHING WAS CHANGED."},
      {"log cannot be written", false, "JOHN.LOG", 1,
       "CANNOT WRITE FILE JOHN.LOG. NOTHING WAS CHANGED."},
  };
  for (const Case& c : cases) {
    test::TempFolder fresh;
    DieterFiles f = DieterFilesFor(fresh.path(), "JOHN");
    if (c.dieterExists) {
      fresh.Write("JOHN", oldPlan);
      fresh.Write("JOHN.LOG", oldLog);
    }
    std::filesystem::create_directory(fresh / c.blocker);
    // Tells the save what plan it found on opening: whether one existed and its line.
    const PlanView seen{c.dieterExists, c.dieterExists ? oldPlan : ""};
    IoStatus st = SaveDieter(f, Man(), c.record, {9, 9, 99, 1, 2, 3, 4, 5}, seen);
    EXPECT_FALSE(st) << c.what;
    EXPECT_EQ(st.message, c.message) << c.what;
    EXPECT_EQ(fresh.Exists("JOHN"), c.dieterExists) << c.what;
    EXPECT_EQ(fresh.Read("JOHN"), c.dieterExists ? oldPlan : "") << c.what;
    // When JOHN.LOG is itself the blocking directory, it holds no contents to compare.
    if (std::string(c.blocker) != "JOHN.LOG") {
      EXPECT_EQ(fresh.Exists("JOHN.LOG"), c.dieterExists) << c.what;
      EXPECT_EQ(fresh.Read("JOHN.LOG"), c.dieterExists ? oldLog : "") << c.what;
    }
  }
}

TEST_F(DieterFilesTest, BackupIsThePlanLine) {
  // The backup is the plan line alone. If writing through JOHN.BAK.tmp fails, the old backup stays
  // as it was.
  ASSERT_TRUE(WriteBackup(files, Man()));
  EXPECT_EQ(dir.Read("JOHN.BAK"), kManLine);
  std::filesystem::create_directory(dir / "JOHN.BAK.tmp");
  IoStatus st = WriteBackup(files, DietPlanRecord{});
  EXPECT_EQ(st.message, "CANNOT WRITE FILE JOHN.BAK. NOTHING WAS CHANGED.");
  EXPECT_EQ(dir.Read("JOHN.BAK"), kManLine);
}

TEST_F(DieterFilesTest, OpeningChecksPlanAndLog) {
  EXPECT_EQ(OpenDieter(files, kPlanFields).status, OpenedDieter::Missing);
  EXPECT_EQ(CheckPlanFile(files).status, PlanPresence::Missing);

  // A plan without a log: the log is created empty, and lacks the plan's record.
  dir.Write("JOHN", kManLine);
  EXPECT_EQ(CheckPlanFile(files).status, PlanPresence::Present);
  OpenedDieter opened = OpenDieter(files, kPlanFields);
  EXPECT_EQ(opened.status, OpenedDieter::Damaged);
  EXPECT_EQ(opened.message, "FILE JOHN.LOG IS DAMAGED: IT LACKS LOG RECORD 1.");
  EXPECT_TRUE(dir.Exists("JOHN.LOG"));
  EXPECT_EQ(dir.Read("JOHN.LOG"), "");

  // 25 bytes hold one whole record and 5 more. Only whole records count, so record 2 is reported
  // missing.
  dir.Write("JOHN.LOG", record1 + "12345");  // a torn second record does not count
  opened = OpenDieter(files, kPlanFields);
  EXPECT_EQ(opened.status, OpenedDieter::Ok);
  EXPECT_EQ(opened.plan, Man());
  LogEntryRecord last;
  ASSERT_TRUE(ReadLogEntry(files, 1, last));
  EXPECT_EQ(last, (LogEntryRecord{1, 1, 89, 3236, 2652, 0, 180, 180}));
  EXPECT_EQ(ReadLogEntry(files, 2, last).message,
            "FILE JOHN.LOG IS DAMAGED: IT LACKS LOG RECORD 2.");

  // Three fields cannot make a plan, so the file is reported damaged rather than missing.
  dir.Write("JOHN", "\"M\",35,70\r\n");
  opened = OpenDieter(files, kPlanFields);
  EXPECT_EQ(opened.status, OpenedDieter::Damaged);
  EXPECT_EQ(opened.message, "FILE JOHN IS DAMAGED: IT HOLDS NO VALID PLAN.");

  // A directory where the plan should be is not a plan, and not "no dieter" either.
  std::filesystem::remove(dir / "JOHN");
  std::filesystem::create_directory(dir / "JOHN");
  // Unreadable differs from Missing, so the name is not offered as a new dieter.
  EXPECT_EQ(CheckPlanFile(files).status, PlanPresence::Unreadable);
  opened = OpenDieter(files, kPlanFields);
  EXPECT_EQ(opened.status, OpenedDieter::Damaged);
  EXPECT_EQ(opened.message, "CANNOT READ FILE JOHN: IT IS NOT A REGULAR FILE.");
}

}  // namespace
}  // namespace fl
