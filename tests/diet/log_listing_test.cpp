// LIST LOG on scripted keys: the heading block, one row per record, ten to a page.
#include "diet/log_listing.h"

#include <gtest/gtest.h>

#include "diet_run.h"
#include "support/screen_match.h"

namespace fl {
namespace {

using test::DietRun;
using test::Line;

// One Up from REGISTER selects LIST LOG, then the name is typed.
const char kOpenLog[] = "{Up}{Enter}JOHN{Enter}";

// The man with `count` records: record k (k ≥ 2) for 1/k/89, weighed on every third day.
DietRun& WithRecords(DietRun& run, int count) {
  DietPlanRecord plan = test::RegisteredMan();
  plan.entryCount = float(count);
  std::vector<LogEntryRecord> records = {test::kManFirstRecord};
  for (int k = 2; k <= count; ++k) {
    // Record k weighs 180 - 0.3·(k - 1): 179.7 for k = 2, 177.3 for k = 10 and 177.0 for k = 11.
    float weight = 180 - 0.3f * float(k - 1);
    // Maintenance 3300 - k, diet 2700 - k and eaten 1900 + k make each row distinct. The actual
    // weight is 0, listed as *****, unless k is a multiple of 3.
    records.push_back({1, int16_t(k), 89, int16_t(3300 - k), int16_t(2700 - k), int16_t(1900 + k),
                       k % 3 == 0 ? weight : 0.0f, weight});
  }
  test::WriteDieter(run.folder, "JOHN", plan, records);
  return run;
}

// Each pair holds a screen row and its expected text, with Line placing each piece at its column;
// the same block heads every page.
std::vector<std::pair<int, std::string>> Heading() {
  return {
      {1, Line({{24, "PC FOODLEDGER LOG FOR \"JOHN\""}})},
      {3, Line({{15, "SEX M      AGE 35       HEIGHT 70      FRAME M"}})},
      {5, Line({{15, "START  DATE"}, {29, "01/01/89"}, {43, "START  WEIGHT  180"}})},
      {6, Line({{15, "TARGET DATE"}, {29, "04/01/89"}, {43, "TARGET WEIGHT  165"}})},
      {8, Line({{10, "DATE   MAINTENANCE   DIET     ACTUAL   ACTUAL  CALCULATED"}})},
      {9, Line({{10, "        CALORIES   CALORIES  CALORIES  WEIGHT    WEIGHT"}})},
  };
}

TEST(ListLog, JustRegistered) {
  DietRun run;
  WithRecords(run, 1).Run(kOpenLog);
  auto rows = Heading();
  // Record 1 has no calories eaten, so the listing shows ****.
  rows.push_back({11, Line({{8, "01/01/89"},
                            {20, "3236"},
                            {31, "2652"},
                            {41, "****"},
                            {50, "180.0"},
                            {60, "180.0"}})});
  // Row 12 stays blank because nothing follows the single record.
  rows.push_back({12, ""});
  rows.push_back({23, Line({{24, "PRESS ENTER TO RETURN TO MENU"}})});
  EXPECT_TRUE(test::RowsAre(run.screen(), rows));
  // The prompt starts at column 24 and is 29 characters long, so the cursor waits just after it at
  // column 54.
  EXPECT_EQ(run.screen().CursorColumn(), 54);
  EXPECT_TRUE(run.screen().CursorVisible());
  // The title is drawn in the highlight colours, background 7.
  EXPECT_EQ(run.screen().At(1, 24).bg, 7);

  // Only Enter returns, to the menu on REGISTER.
  run.Run(std::string(kOpenLog) + "{Esc}x{Enter}");
  EXPECT_EQ(test::Row(run.screen(), 10), Line({{20, "DIET MANAGER:"}, {35, "║REGISTER║"}}));
  EXPECT_EQ(run.menuPosition, 1);
}

TEST(ListLog, TenRecordsFillOnePage) {
  DietRun run;
  WithRecords(run, 10).Run(kOpenLog);
  // Rows 11 to 20 hold records 1 to 10. Record 3 is weighed because 3 is a multiple of 3, while
  // records 2 and 10 are not. Everything fits on one page, so the prompt returns to the menu.
  EXPECT_TRUE(test::RowsAre(run.screen(), {{12, Line({{8, "01/02/89"},
                                                      {20, "3298"},
                                                      {31, "2698"},
                                                      {41, "1902"},
                                                      {50, "*****"},
                                                      {60, "179.7"}})},
                                           {13, Line({{8, "01/03/89"},
                                                      {20, "3297"},
                                                      {31, "2697"},
                                                      {41, "1903"},
                                                      {50, "179.4"},
                                                      {60, "179.4"}})},
                                           {20, Line({{8, "01/10/89"},
                                                      {20, "3290"},
                                                      {31, "2690"},
                                                      {41, "1910"},
                                                      {50, "*****"},
                                                      {60, "177.3"}})},
                                           {23, Line({{24, "PRESS ENTER TO RETURN TO MENU"}})}}));
}

TEST(ListLog, ElevenRecordsTakeTwoPages) {
  DietRun run;
  WithRecords(run, 11).Run(kOpenLog);
  // With eleven records the first page stops at record 10 and asks to continue. The cursor sits
  // after the 23-character prompt begun at column 26.
  EXPECT_TRUE(test::RowsAre(run.screen(), {{23, Line({{26, "PRESS ENTER TO CONTINUE"}})}}));
  EXPECT_EQ(run.screen().CursorColumn(), 50);

  // Other keys are ignored; Enter shows the second page with the heading repeated.
  run.Run(std::string(kOpenLog) + "x{Down}{Enter}");
  auto rows = Heading();
  // Record 11 stands alone on page two: 1911 eaten, 180 - 3.0 = 177.0 computed, and unweighed
  // since 11 is no multiple of 3.
  rows.push_back({11, Line({{8, "01/11/89"},
                            {20, "3289"},
                            {31, "2689"},
                            {41, "1911"},
                            {50, "*****"},
                            {60, "177.0"}})});
  rows.push_back({12, ""});
  rows.push_back({23, Line({{24, "PRESS ENTER TO RETURN TO MENU"}})});
  EXPECT_TRUE(test::RowsAre(run.screen(), rows));

  // Esc at the continue prompt returns to the menu.
  EXPECT_TRUE(run.Run(std::string(kOpenLog) + "{Esc}{Esc}"));
  EXPECT_EQ(run.menuPosition, 4);
}

TEST(ListLog, MissingOrDamagedFilesListNothing) {
  struct Case {
    const char* what;
    std::string plan;
    int records;
    std::string row22;
  } cases[] = {
      {"no dieter", "", -1, Line({{17, " FILE DOES NOT EXIST. PLEASE REGISTER FIRST."}})},
      {"EntryCount 0",
       "\"M\",35,70,\"M\",2447527,1,1,89,180,2447617,4,1,89,165,3236,2652,0,0,180\r\n", 1,
       Line({{19, "FILE JOHN IS DAMAGED: IT HOLDS NO VALID PLAN."}})},
      {"log shorter than EntryCount",
       "\"M\",35,70,\"M\",2447527,1,1,89,180,2447617,4,1,89,165,3236,2652,12,0,180\r\n", 11,
       Line({{17, "FILE JOHN.LOG IS DAMAGED: IT LACKS LOG RECORD 12."}})},
      {"no log at all",
       "\"M\",35,70,\"M\",2447527,1,1,89,180,2447617,4,1,89,165,3236,2652,1,0,180\r\n", 0,
       Line({{17, "FILE JOHN.LOG IS DAMAGED: IT LACKS LOG RECORD 1."}})},
  };
  for (const Case& c : cases) {
    DietRun run;
    // Records above 0 build a whole dieter whose plan line is then replaced. -1 leaves the folder
    // empty, and 0 writes a plan with no log.
    if (c.records > 0) WithRecords(run, c.records);
    if (c.records >= 0) run.folder.Write("JOHN", c.plan);  // 19 fields are all the listing reads
    if (c.records == 0) std::filesystem::remove(run.folder / "JOHN.LOG");
    // This snapshot is taken before listing; the log's bytes must stay as they were, and for a
    // missing log it is empty text.
    const std::string log = run.File("JOHN.LOG");
    run.Run(kOpenLog);
    // On an error the menu stays drawn, the message is on row 22 and the continue prompt on row
    // 23.
    EXPECT_TRUE(
        test::RowsAre(run.screen(), {{10, Line({{20, "DIET MANAGER:"}, {35, "║REGISTER║"}})},
                                     {22, c.row22},
                                     {23, Line({{27, "PRESS ENTER TO CONTINUE."}})}}))
        << c.what;
    EXPECT_EQ(run.File("JOHN.LOG"), log) << c.what;
    EXPECT_EQ(run.folder.Exists("JOHN.LOG"), c.records >= 0) << c.what;  // created empty
  }
}

}  // namespace
}  // namespace fl
