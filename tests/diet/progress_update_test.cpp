// UPDATE on scripted keys: the plan status, the weight and calorie entries, the projection, and
// the files an accepted day leaves.
#include "diet/progress_update.h"

#include <gtest/gtest.h>

#include <functional>

#include "diet_run.h"
#include "support/screen_match.h"

namespace fl {
namespace {

using test::DietRun;
using test::Line;
using test::UpdateDay;

const char kManPlan[] =
    "\"M\",35,70,\"M\",2447527,1,1,89,180,2447617,4,1,89,165,3236,2652,1,0,180,0,0,0\r\n";

// A folder holding the man of 35 just registered; the menu on UPDATE.
struct UpdateRun : DietRun {
  UpdateRun() {
    test::WriteDieter(folder, "JOHN", test::RegisteredMan(), {test::kManFirstRecord});
    menuPosition = 2;
  }
};

TEST(Update, FirstDayOfTheMan) {
  UpdateRun run;
  run.Run("{Enter}JOHN{Enter}{Enter}2000{Enter}");
  EXPECT_TRUE(test::RowsAre(
      run.screen(),
      {{1, Line({{19, "PC FOODLEDGER UPDATE OF JOHN'S RECORD:"}})},
       {4, Line({{1, "START  DATE:  01/01/89"}, {52, "START  WEIGHT:  180"}})},
       {6, Line({{1, "TARGET DATE:  04/01/89"}, {52, "TARGET WEIGHT:  165"}})},
       {9, Line({{1, "DAILY CALORIES FOR WEIGHT MAINTENANCE: 3236 , FOR DESIRED CHANGE: 2652"}})},
       {11,
        Line({{1, "DAYS ON DIET: 1 OF 90"}, {27, "LBS: 0 OF-15"}, {47, "AVG DAILY CALORIES: 0"}})},
       {14, Line({{10, "DATE OF THIS ENTRY: 01/02/89"}})},
       {17, Line({{21, "ACTUAL WEIGHT IN LBS:"}})},
       {19, Line({{27, "ENTER CALORIES: 2000"}})},
       {21, Line({{26, "COMPUTED WEIGHT: 179.6"}})},
       {23, Line({{28, "ACCEPT DATA (Y/N)?"}})}}));
  EXPECT_EQ(run.screen().At(1, 19).bg, 7);  // the heading in the highlight colours
  EXPECT_EQ(run.File("JOHN.BAK"), kManPlan);
  EXPECT_EQ(run.File("JOHN"), kManPlan);  // nothing saved before Y
  EXPECT_EQ(run.state.entryDate, (CalendarDate{1, 2, 89}));

  // A run cut short leaves the menu on REGISTER, hence the {Down}.
  run.Run("{Down}" + UpdateDay("2000"));
  EXPECT_EQ(
      run.File("JOHN"),
      "\"M\",35,70,\"M\",2447527,1,1,89,180,2447617,4,1,89,165,3236,2652,2,2000,180,1,2000,0\r\n");
  EXPECT_EQ(run.File("JOHN.LOG").substr(20),
            test::Bytes({1,    0,    2, 0, 89, 0, 0x9C, 0x0C, 0x5D, 0x0A,
                         0xD0, 0x07, 0, 0, 0,  0, 0x9A, 0x99, 0x33, 0x43}));
  EXPECT_EQ(run.menuPosition, 2);  // UPDATE stays highlighted after an accepted day
  EXPECT_TRUE(test::RowsAre(run.screen(), {{11, Line({{35, "║ UPDATE ║"}})}}));
  EXPECT_EQ(run.screen().At(11, 36).bg, 7);

  // The next day starts from there: the status shows record 2 and the average.
  run.Run("{Enter}JOHN{Enter}");
  EXPECT_TRUE(test::RowsAre(
      run.screen(),
      {{9, Line({{1, "DAILY CALORIES FOR WEIGHT MAINTENANCE: 3228 , FOR DESIRED CHANGE: 2653"}})},
       {11, Line({{1, "DAYS ON DIET: 2 OF 90"},
                  {27, "LBS: 0 OF-15"},
                  {47, "AVG DAILY CALORIES: 2000"}})},
       {14, Line({{10, "DATE OF THIS ENTRY: 01/03/89"}})}}));
}

// Five days unweighed, then 178 pounds on the sixth: the weighing measures the maintenance.
TEST(Update, SixthDayMeasuresTheMaintenance) {
  UpdateRun run;
  std::string script;
  for (int day = 1; day <= 5; ++day) script += UpdateDay("2000");
  run.Run(script + UpdateDay("2000", "178"));
  EXPECT_EQ(run.File("JOHN"),
            "\"M\",35,70,\"M\",2447527,1,1,89,180,2447617,4,1,89,165,3236,2652,7,12000,178,0,0,"
            "3166.667\r\n");
  std::string log = run.File("JOHN.LOG");
  ASSERT_EQ(log.size(), 140u);
  LogEntryRecord seventh = DecodeLogEntry(
      std::span(reinterpret_cast<const uint8_t*>(log.data()) + 120, kLogRecordLength));
  EXPECT_EQ(seventh.month, 1);
  EXPECT_EQ(seventh.day, 7);
  EXPECT_EQ(seventh.maintenanceCalories, 3166);
  EXPECT_EQ(seventh.actualWeight, 178);
}

TEST(Update, WeighingsAndOfferedCalories) {
  UpdateRun run;
  run.offeredCalories = 1500;
  // The same weight as the reference counts as a weighing; Enter alone takes the offered calories.
  run.Run("{Enter}JOHN{Enter}180{Enter}{Enter}Y{Enter}");
  EXPECT_EQ(
      run.File("JOHN"),
      "\"M\",35,70,\"M\",2447527,1,1,89,180,2447617,4,1,89,165,3236,2652,2,1500,180,0,0,0\r\n");
  // The day after a weighing, 6 pounds less is refused and asked again; 5 pounds less is taken.
  run.Run("{Enter}JOHN{Enter}174{Enter}");
  EXPECT_TRUE(test::RowsAre(run.screen(), {{17, Line({{21, "ACTUAL WEIGHT IN LBS:"}})}, {19, ""}}));
  EXPECT_EQ(run.screen().CursorColumn(), 43);
  run.Run("{Down}{Enter}JOHN{Enter}174{Enter}175{Enter}2000{Enter}Y{Enter}");
  EXPECT_EQ(
      run.File("JOHN"),
      "\"M\",35,70,\"M\",2447527,1,1,89,180,2447617,4,1,89,165,3236,2652,3,3500,175,0,0,0\r\n");
  std::string log = run.File("JOHN.LOG");
  EXPECT_EQ(log.substr(40 + 12, 4), test::Bytes({0, 0, 0x2F, 0x43}));  // actual weight 175
}

TEST(Update, RejectedEntryStartsOverAndCountsOnce) {
  UpdateRun run;
  run.Run("{Enter}JOHN{Enter}{Enter}1000{Enter}N{Enter}{Enter}2000{Enter}Y{Enter}");
  EXPECT_EQ(
      run.File("JOHN"),
      "\"M\",35,70,\"M\",2447527,1,1,89,180,2447617,4,1,89,165,3236,2652,2,2000,180,1,2000,0\r\n");
  EXPECT_EQ(run.File("JOHN.LOG").size(), 40u);
}

// Esc at the weight, the calories or the acceptance: nothing recorded but the backup, the entry
// date kept for the meal summary, and the menu back on REGISTER.
TEST(Update, EscRecordsNothing) {
  const char* scripts[] = {
      "{Enter}{Esc}",
      "{Enter}JOHN{Enter}{Esc}",
      "{Enter}JOHN{Enter}{Enter}{Esc}",
      "{Enter}JOHN{Enter}{Enter}2000{Enter}{Esc}",
  };
  for (const char* script : scripts) {
    UpdateRun run;
    const std::string log = run.File("JOHN.LOG");
    EXPECT_FALSE(run.Run(script)) << script;
    EXPECT_EQ(run.File("JOHN"), kManPlan) << script;
    EXPECT_EQ(run.File("JOHN.LOG"), log) << script;
    EXPECT_EQ(run.menuPosition, 1) << script;
    bool begun = std::string_view(script) != "{Enter}{Esc}";
    EXPECT_EQ(run.state.entryDate, (begun ? CalendarDate{1, 2, 89} : CalendarDate{})) << script;
  }
}

// Goal reached, period over and an impractical goal end the update through the closing prompt
// and record nothing.
TEST(Update, EndsWithoutRecording) {
  DietPlanRecord shortPlan = test::RegisteredMan();  // the target day is 01/03/89
  shortPlan.targetDayNumber = 2447529;
  shortPlan.target = {1, 3, 89};
  shortPlan.entryCount = 2;
  struct Case {
    const char* what;
    DietPlanRecord plan;
    LogEntryRecord last;
    const char* answers;  // after the name
    std::vector<std::pair<int, std::string>> rows;
  } cases[] = {
      {"goal reached",
       [] {
         DietPlanRecord p = test::RegisteredMan();
         p.entryCount = 2;
         return p;
       }(),
       {1, 2, 89, 3236, 2652, 2000, 0, 165.5f},
       "",
       {{17, Line({{20, "CONGRATULATIONS! YOUR GOAL IS ACHIEVED."}})}}},
      {"period over",
       shortPlan,
       {1, 3, 89, 3236, 2652, 0, 180, 179},
       "",
       {{17, Line({{25, "DIETING PERIOD IS COMPLETED!"}})},
        {19, Line({{17, "PLEASE REGISTER AGAIN TO COMPLETE YOUR GOAL."}})}}},
      {"not practical",
       [&shortPlan] {
         DietPlanRecord p = shortPlan;  // 80 pounds in two days
         p.entryCount = 1;
         p.targetWeight = 100;
         return p;
       }(),
       test::kManFirstRecord,
       "{Enter}2000{Enter}",
       {{21, Line({{14, "PRESENT GOAL IS NOT PRACTICAL.  PLEASE BEGIN NEW PLAN."}})}}},
  };
  for (Case& c : cases) {
    DietRun run;
    // Record 1 is the plan's own; the last one ends the update.
    std::vector<LogEntryRecord> records(size_t(c.plan.entryCount), c.last);
    records[0] = FirstLogEntry(c.plan);
    test::WriteDieter(run.folder, "JOHN", c.plan, records);
    const std::string plan = run.File("JOHN"), log = run.File("JOHN.LOG");
    run.Run("{Down}{Enter}JOHN{Enter}" + std::string(c.answers));
    c.rows.push_back({23, Line({{27, "PRESS ENTER TO CONTINUE."}})});
    EXPECT_TRUE(test::RowsAre(run.screen(), c.rows)) << c.what;
    EXPECT_EQ(run.screen().CursorColumn(), 52) << c.what;
    EXPECT_EQ(run.File("JOHN"), plan) << c.what;
    EXPECT_EQ(run.File("JOHN.LOG"), log) << c.what;
    run.Run("{Down}{Enter}JOHN{Enter}" + std::string(c.answers) + "{Enter}{Esc}");
    EXPECT_EQ(run.menuPosition, 4) << c.what;
  }
}

// The update for the target day keeps the last figures; the next one finds the period over.
TEST(Update, TargetDayThenPeriodOver) {
  DietPlanRecord plan = test::RegisteredMan();
  plan.targetDayNumber = 2447528;
  plan.target = {1, 2, 89};
  DietRun run;
  test::WriteDieter(run.folder, "JOHN", plan, {test::kManFirstRecord});
  run.Run("{Down}" + UpdateDay("2000") + "{Enter}JOHN{Enter}");
  std::string log = run.File("JOHN.LOG");
  ASSERT_EQ(log.size(), 40u);
  EXPECT_EQ(log.substr(26, 4), test::Bytes({0xA4, 0x0C, 0x5C, 0x0A}));  // 3236 and 2652 kept
  EXPECT_TRUE(test::RowsAre(run.screen(), {{17, Line({{25, "DIETING PERIOD IS COMPLETED!"}})}}));
}

TEST(Update, MissingDamagedOrUnwritableFiles) {
  const std::string damagedPlan = "\"M\",35,70,\"M\",2447527,1,1\r\n";
  struct Case {
    const char* what;
    std::function<void(const test::TempFolder&)> setUp;
    const char* script;
    std::string row22;
  } cases[] = {
      {"no such dieter", [](const test::TempFolder&) {}, "",
       Line({{17, " FILE DOES NOT EXIST. PLEASE REGISTER FIRST."}})},
      {"damaged plan", [&](const test::TempFolder& f) { f.Write("JOHN", damagedPlan); }, "",
       Line({{19, "FILE JOHN IS DAMAGED: IT HOLDS NO VALID PLAN."}})},
      {"log shorter than EntryCount",
       [](const test::TempFolder& f) {
         DietPlanRecord p = test::RegisteredMan();
         p.entryCount = 3;
         test::WriteDieter(f, "JOHN", p, {test::kManFirstRecord, test::kManFirstRecord});
       },
       "", Line({{17, "FILE JOHN.LOG IS DAMAGED: IT LACKS LOG RECORD 3."}})},
      {"backup cannot be written",
       [](const test::TempFolder& f) {
         test::WriteDieter(f, "JOHN", test::RegisteredMan(), {test::kManFirstRecord});
         std::filesystem::create_directory(f / "JOHN.BAK.tmp");
       },
       "", Line({{17, "CANNOT WRITE FILE JOHN.BAK. NOTHING WAS CHANGED."}})},
      {"plan cannot be replaced",
       [](const test::TempFolder& f) {
         test::WriteDieter(f, "JOHN", test::RegisteredMan(), {test::kManFirstRecord});
         std::filesystem::create_directory(f / "JOHN.tmp");
       },
       "{Enter}2000{Enter}Y{Enter}", Line({{19, "CANNOT WRITE FILE JOHN. NOTHING WAS CHANGED."}})},
  };
  for (const Case& c : cases) {
    DietRun run;
    c.setUp(run.folder);
    const std::string plan = run.File("JOHN"), log = run.File("JOHN.LOG");
    run.Run("{Down}{Enter}JOHN{Enter}" + std::string(c.script));
    EXPECT_TRUE(test::RowsAre(run.screen(),
                              {{22, c.row22}, {23, Line({{27, "PRESS ENTER TO CONTINUE."}})}}))
        << c.what;
    EXPECT_EQ(run.File("JOHN"), plan) << c.what;
    EXPECT_EQ(run.File("JOHN.LOG"), log) << c.what;
    run.Run("{Down}{Enter}JOHN{Enter}" + std::string(c.script) + "{Esc}{Enter}{Esc}");
    EXPECT_EQ(run.menuPosition, 4) << c.what;  // Esc ignored at the prompt; Enter; Esc leaves
  }
}

}  // namespace
}  // namespace fl
