// The dieter's log and plan for other programs: the formats byte for byte, the figures those of
// LIST LOG, and nothing of the folder touched.
#include "diet/log_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "diet_run.h"
#include "support/screen_match.h"

namespace fl {
namespace {

using test::DietRun;

// The man with three records after registration: weighed on the second day only.
void WriteJohn(const test::TempFolder& folder) {
  DietPlanRecord plan = test::RegisteredMan();
  // EntryCount 4 limits the export to records 1 to 4, so the fifth record written behind it must
  // not show up as a row.
  plan.entryCount = 4;
  // 6500 is the sum of the calories eaten in records 2 to 4 (2000 + 2500 + 2000); PlanTable passes
  // it through as total_calories.
  plan.totalCalories = 6500;
  test::WriteDieter(folder, "JOHN", plan,
                    {test::kManFirstRecord,
                     {1, 2, 89, 3236, 2652, 2000, 0, 179.5f},
                     {1, 3, 89, 3230, 2646, 2500, 178.25f, 178.25f},
                     {1, 4, 89, 3230, 2646, 2000, 0, 177.9f},
                     {1, 5, 89, 1, 1, 1, 0, 1}});  // behind EntryCount: not the dieter's
}

// Both LogTable and PlanTable fit this signature. EXPECT rather than ASSERT lets a failed load
// still return the CSV of whatever the table holds, so the comparison shows the difference.
std::string Csv(const test::TempFolder& folder, IoStatus (*table)(const std::filesystem::path&,
                                                                   const std::string&, DataTable&)) {
  DataTable t;
  IoStatus st = table(folder.path(), "JOHN", t);
  EXPECT_TRUE(st) << st.message;
  return CsvText(t);
}

TEST(LogExport, LogAsCsv) {
  test::TempFolder folder;
  WriteJohn(folder);
  // Every line ends in CRLF and weights get one decimal, so 178.25 shows as 178.3. A day with
  // actual weight 0 leaves actual_weight empty, and the first row has no calories_eaten. Day
  // number 2447527 is 1989-01-01, and each later record adds one.
  EXPECT_EQ(Csv(folder, LogTable),
            "date,day_number,actual_weight,computed_weight,maintenance_calories,diet_calories,"
            "calories_eaten\r\n"
            "1989-01-01,2447527,180.0,180.0,3236,2652,\r\n"
            "1989-01-02,2447528,,179.5,3236,2652,2000\r\n"
            "1989-01-03,2447529,178.3,178.3,3230,2646,2500\r\n"
            "1989-01-04,2447530,,177.9,3230,2646,2000\r\n");
}

TEST(LogExport, LogAsJson) {
  test::TempFolder folder;
  WriteJohn(folder);
  DataTable t;
  ASSERT_TRUE(LogTable(folder.path(), "JOHN", t));
  t.rows.resize(2);
  // The table is cut to its first two rows. Empty cells become null, numbers keep the CSV text
  // unquoted, and only the date is a string.
  EXPECT_EQ(JsonText(t),
            "[\n"
            "  {\n"
            "    \"date\": \"1989-01-01\",\n"
            "    \"day_number\": 2447527,\n"
            "    \"actual_weight\": 180.0,\n"
            "    \"computed_weight\": 180.0,\n"
            "    \"maintenance_calories\": 3236,\n"
            "    \"diet_calories\": 2652,\n"
            "    \"calories_eaten\": null\n"
            "  },\n"
            "  {\n"
            "    \"date\": \"1989-01-02\",\n"
            "    \"day_number\": 2447528,\n"
            "    \"actual_weight\": null,\n"
            "    \"computed_weight\": 179.5,\n"
            "    \"maintenance_calories\": 3236,\n"
            "    \"diet_calories\": 2652,\n"
            "    \"calories_eaten\": 2000\n"
            "  }\n"
            "]\n");
}

TEST(LogExport, PlanAsCsv) {
  test::TempFolder folder;
  WriteJohn(folder);
  // The single plan row writes weights as whole numbers. Dates appear both as ISO dates and as day
  // numbers. entry_count and total_calories are the 4 and 6500 set in WriteJohn.
  EXPECT_EQ(Csv(folder, PlanTable),
            "sex,age,height,frame,start_date,start_day_number,start_weight,target_date,"
            "target_day_number,target_weight,maintenance_calories,diet_calories,entry_count,"
            "total_calories,reference_weight,days_since_weighing,calories_since_weighing,"
            "measured_maintenance\r\n"
            "M,35,70,M,1989-01-01,2447527,180,1989-04-01,2447617,165,3236,2652,4,6500,180,0,0,0\r\n");
}

// Every row LIST LOG shows holds the figures of the exported row, written the same way.
TEST(LogExport, FiguresAreTheListingsFigures) {
  DietRun run;
  run.Run(test::kRegisterMan);
  // {Down} moves the menu from REGISTER, where registration leaves it, to UPDATE. The three days
  // add records 2 to 4, of which only the first is weighed.
  run.Run("{Down}" + test::UpdateDay("2000", "179.5") + test::UpdateDay("2500") +
          test::UpdateDay("1800"));
  DataTable t;
  ASSERT_TRUE(LogTable(run.folder.path(), "JOHN", t));
  ASSERT_EQ(t.rows.size(), 4u);
  // Two Ups from UPDATE, still highlighted after an accepted day, select LIST LOG, which shows
  // record i on screen row 11 + i.
  run.Run("{Up}{Up}{Enter}JOHN{Enter}");
  for (size_t i = 0; i < t.rows.size(); ++i) {
    std::istringstream shown(test::Row(run.screen(), 11 + int(i)));
    std::string date, maintenance, diet, eaten, actual, computed;
    // The listing's columns are date, maintenance, diet, eaten, actual and computed weight, none
    // holding spaces, so stream extraction splits them.
    shown >> date >> maintenance >> diet >> eaten >> actual >> computed;
    const auto& row = t.rows[i];
    // The listing shows MM/DD/YY: 01/02/89 is rebuilt as "89-01-02", which must equal "1989-01-02"
    // without its century.
    EXPECT_EQ(row[0].text.substr(2), date.substr(6, 2) + "-" + date.substr(0, 2) + "-" +
                                         date.substr(3, 2));
    // The listing prints ***** for a day not weighed, where the export leaves the cell empty.
    EXPECT_EQ(row[2].text, actual == "*****" ? "" : actual) << i;
    EXPECT_EQ(row[3].text, computed) << i;
    EXPECT_EQ(row[4].text, maintenance) << i;
    EXPECT_EQ(row[5].text, diet) << i;
    // **** marks a day with no calories eaten, which is record 1 here, and matches an empty export
    // cell.
    EXPECT_EQ(row[6].text, eaten == "****" ? "" : eaten) << i;
  }
}

TEST(LogExport, MissingOrDamagedFilesAreReportedAndLeftAlone) {
  const std::string plan19 =
      "\"M\",35,70,\"M\",2447527,1,1,89,180,2447617,4,1,89,165,3236,2652,%d,0,180\r\n";
  struct Case {
    const char* what;
    std::string name;
    std::string plan;  // empty: none
    int records;       // -1: no log
    std::string message;
  } cases[] = {
      {"no dieter", "JOHN", "", -1, "JOHN: FILE DOES NOT EXIST. PLEASE REGISTER FIRST."},
      {"a name that is a path", "../JOHN", "", -1,
       "../JOHN: A DIETER'S NAME IS 1 TO 8 LETTERS OR DIGITS."},
      {"damaged plan", "JOHN", "\"M\",35,70\r\n", 1,
       "FILE JOHN IS DAMAGED: IT HOLDS NO VALID PLAN."},
      {"log shorter than EntryCount", "JOHN", "3", 2,
       "FILE JOHN.LOG IS DAMAGED: IT LACKS LOG RECORD 3."},
      {"no log", "JOHN", "1", -1, "FILE JOHN.LOG IS DAMAGED: IT LACKS LOG RECORD 1."},
      {"a record out of range", "JOHN", "2", 0, "FILE JOHN.LOG IS DAMAGED: LOG RECORD 2 IS NOT VALID."},
  };
  for (const Case& c : cases) {
    test::TempFolder folder;
    // A one-character plan is the EntryCount put into plan19. For example, "3" with two log
    // records gives a log that lacks record 3.
    if (c.plan.size() == 1) {
      char line[200];
      std::snprintf(line, sizeof line, plan19.c_str(), std::stoi(c.plan));
      folder.Write("JOHN", line);
    } else if (!c.plan.empty()) {
      folder.Write("JOHN", c.plan);
    }
    if (c.records > 0) {
      std::string log;
      for (int i = 0; i < c.records; ++i) {
        auto bytes = EncodeLogEntry(test::kManFirstRecord);
        log.append(bytes.begin(), bytes.end());
      }
      folder.Write("JOHN.LOG", log);
    } else if (c.records == 0) {
      auto good = EncodeLogEntry(test::kManFirstRecord);
      // Month 13 makes the second record invalid, so with EntryCount 2 the export reports record 2
      // as not valid.
      auto bad = EncodeLogEntry({13, 1, 89, 3236, 2652, 0, 180, 180});
      folder.Write("JOHN.LOG", std::string(good.begin(), good.end()) + std::string(bad.begin(), bad.end()));
    }
    // This leftover must survive, since a failed export may neither remove nor create anything;
    // the entry counts taken before and after check the rest.
    folder.Write("JOHN.tmp", "a save in progress");
    const auto before = std::distance(std::filesystem::directory_iterator(folder.path()), {});
    DataTable t;
    IoStatus st = LogTable(folder.path(), c.name, t);
    EXPECT_FALSE(st) << c.what;
    EXPECT_EQ(st.message, c.message) << c.what;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), before)
        << c.what;
    EXPECT_TRUE(folder.Exists("JOHN.tmp")) << c.what;
  }
}

}  // namespace
}  // namespace fl
