// REGISTER on scripted keys: the questionnaire, the calorie plan, and the files it leaves.
#include "diet/registration.h"

#include <gtest/gtest.h>

#include "diet_run.h"
#include "support/screen_match.h"

namespace fl {
namespace {

using test::DietRun;
using test::Line;

const char kManPlan[] =
    "\"M\",35,70,\"M\",2447527,1,1,89,180,2447617,4,1,89,165,3236,2652,1,0,180,0,0,0\r\n";
const std::string kManRecord1 = test::Bytes(
    {1, 0, 1, 0, 89, 0, 0xA4, 0x0C, 0x5C, 0x0A, 0, 0, 0, 0, 0x34, 0x43, 0, 0, 0x34, 0x43});

// The man's answers up to the acceptance prompt.
const char kManAnswers[] =
    "{Enter}JOHN{Enter}M{Enter}35{Enter}70{Enter}M{Enter}010189{Enter}180{Enter}"
    "040189{Enter}165{Enter}";

TEST(Registration, TheManOf35) {
  DietRun run;
  run.Run(kManAnswers);
  EXPECT_TRUE(test::RowsAre(
      run.screen(),
      {{2, Line({{26, "JOHN, WELCOME TO PC FOODLEDGER!"}})},
       {4, Line({{7, "PLEASE ANSWER THE FOLLOWING QUESTIONS SO THAT A HISTORY FILE CAN BE"}})},
       {5, Line({{7, "SET UP WITH THE REQUIRED NUMBER OF DAILY CALORIES TO MEET YOUR GOALS:"}})},
       {7, Line({{7, "SEX (M/F):"},
                 {18, "M"},
                 {24, "AGE:"},
                 {29, "35"},
                 {35, "HEIGHT (INCHES):"},
                 {52, "70"},
                 {59, "FRAME (S/M/L):"},
                 {73, "M"}})},
       {9, Line({{7, "TODAYS DATE:    MM/DD/YY"}, {59, "TODAYS WEIGHT:"}, {74, "180"}})},
       {10, Line({{23, "01/01/89"}})},
       {12, Line({{7, "TARGET DATE:    MM/DD/YY"}, {59, "TARGET WEIGHT:"}, {74, "165"}})},
       {13, Line({{23, "04/01/89"}})},
       {15, Line({{7, "DAILY CALORIES FOR WEIGHT MAINTENANCE: 3236 , FOR DESIRED CHANGE: 2652"}})},
       {17, ""},
       {23, Line({{32, "ACCEPT DATA (Y/N)?"}})}}));
  // The greeting stands out in the highlight colours.
  EXPECT_EQ(run.screen().At(2, 26).bg, 7);
  EXPECT_EQ(run.screen().At(2, 25).bg, 0);
  EXPECT_EQ(run.File("JOHN"), "");  // nothing written before the plan is accepted

  run.Run(std::string(kManAnswers) + "Y{Enter}");
  EXPECT_EQ(run.File("JOHN"), kManPlan);
  EXPECT_EQ(run.File("JOHN.LOG"), kManRecord1);
  EXPECT_FALSE(run.folder.Exists("JOHN.BAK"));
  EXPECT_EQ(run.menuPosition, 1);
}

TEST(Registration, TheWomanOf30) {
  DietRun run;
  run.Run(
      "{Enter}ann{Enter}f{Enter}30{Enter}64{Enter}m{Enter}010189{Enter}150{Enter}"
      "040189{Enter}130{Enter}y{Enter}");
  EXPECT_EQ(run.File("ann"),
            "\"f\",30,64,\"m\",2447527,1,1,89,150,2447617,4,1,89,130,2497,1719,1,0,150,0,0,0\r\n");
  EXPECT_EQ(run.File("ann.LOG"), test::Bytes({1, 0, 1, 0, 89,   0,    0xC1, 0x09, 0xB7, 0x06,
                                              0, 0, 0, 0, 0x16, 0x43, 0,    0,    0x16, 0x43}));
}

// After N every field keeps its answer on Enter alone, so the same plan comes out.
TEST(Registration, RejectedThenKeptAnswersGiveTheSamePlan) {
  DietRun run;
  run.Run(std::string(kManAnswers) + "N{Enter}" +
          "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}"
          "{Enter}{Enter}Y{Enter}");
  EXPECT_EQ(run.File("JOHN"), kManPlan);
  EXPECT_EQ(run.File("JOHN.LOG"), kManRecord1);

  // A changed answer in the second pass counts: 85 instead of 165 is too much to lose.
  DietRun changed;
  changed.Run(std::string(kManAnswers) + "N{Enter}" +
              "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}"
              "{Enter}170{Enter}Y{Enter}");
  EXPECT_EQ(changed.File("JOHN"),
            "\"M\",35,70,\"M\",2447527,1,1,89,180,2447617,4,1,89,170,3236,2847,1,0,180,0,0,0\r\n");
}

TEST(Registration, DatesAreAskedAgainUntilUsable) {
  DietRun run;
  // Year 00 counts as not entered; a target on the start date is too early; the next day is not.
  run.Run(
      "{Enter}JOHN{Enter}M{Enter}35{Enter}70{Enter}M{Enter}010100{Enter}010189{Enter}"
      "180{Enter}010189{Enter}010289{Enter}180{Enter}Y{Enter}");
  EXPECT_EQ(run.File("JOHN"),
            "\"M\",35,70,\"M\",2447527,1,1,89,180,2447528,1,2,89,180,3236,3236,1,0,180,0,0,0\r\n");
}

TEST(Registration, OutOfLimitsGoesBackToTheTargetDate) {
  DietRun run;
  const std::string tenDays =
      "{Enter}JOHN{Enter}M{Enter}35{Enter}70{Enter}M{Enter}010189{Enter}180{Enter}"
      "011189{Enter}165{Enter}";
  run.Run(tenDays);
  EXPECT_TRUE(test::RowsAre(
      run.screen(), {{15, Line({{23, "DIET REQUIRES -2014  CALORIES DAILY."}})},
                     {17, Line({{17, "THIS IS OUT OF LIMITS.  PRESS ENTER TO TRY AGAIN."}})}}));
  EXPECT_EQ(run.screen().CursorRow(), 17);
  EXPECT_EQ(run.screen().CursorColumn(), 66);

  // Enter clears both rows and asks for the target date again; a later one is within limits.
  run.Run(tenDays + "{Enter}040189{Enter}165{Enter}");
  EXPECT_TRUE(test::RowsAre(
      run.screen(),
      {{15, Line({{7, "DAILY CALORIES FOR WEIGHT MAINTENANCE: 3236 , FOR DESIRED CHANGE: 2652"}})},
       {17, ""}}));
  EXPECT_EQ(run.screen().CursorRow(), 23);  // at the acceptance prompt
}

// Esc anywhere in the form writes nothing; an existing dieter keeps the old files.
TEST(Registration, EscWritesNothing) {
  const char* scripts[] = {
      "{Enter}{Esc}",
      "{Enter}JOHN{Enter}{Esc}",
      "{Enter}JOHN{Enter}M{Enter}{Esc}",
      "{Enter}JOHN{Enter}M{Enter}35{Enter}70{Enter}M{Enter}01{Esc}",
      "{Enter}JOHN{Enter}M{Enter}35{Enter}70{Enter}M{Enter}010189{Enter}180{Enter}04{Esc}",
      "{Enter}JOHN{Enter}M{Enter}35{Enter}70{Enter}M{Enter}010189{Enter}180{Enter}040189{Enter}"
      "165{Enter}{Esc}",
  };
  for (const char* script : scripts) {
    DietRun run;
    EXPECT_FALSE(run.Run(script)) << script;
    EXPECT_EQ(run.menuPosition, 1);
    EXPECT_TRUE(
        test::RowsAre(run.screen(), {{10, Line({{20, "DIET MANAGER:"}, {35, "║REGISTER║"}})}}))
        << script;
    EXPECT_FALSE(run.folder.Exists("JOHN")) << script;
    EXPECT_FALSE(run.folder.Exists("JOHN.LOG")) << script;
  }
}

TEST(Registration, ReplacingAnExistingDieter) {
  DietRun run;
  test::WriteDieter(run.folder, "JOHN", test::RegisteredMan(),
                    std::vector<LogEntryRecord>(30, LogEntryRecord{2, 2, 88, 1, 2, 3, 4, 5}));
  const std::string oldPlan = run.File("JOHN");
  const std::string oldLog = run.File("JOHN.LOG");

  // N and Esc lead back to the name prompt, with the question left standing.
  run.Run("{Enter}JOHN{Enter}N{Enter}");
  const std::string question =
      Line({{10, "FILE ALREADY EXISTS. DO YOU WANT TO REPLACE IT (Y/N)?N"}});  // answer at 63
  EXPECT_TRUE(test::RowsAre(
      run.screen(), {{20, Line({{25, "REGISTER NAME:"}})},  // the prompt's blanks wipe the name
                     {22, question}}));
  EXPECT_EQ(run.screen().CursorColumn(), 40);
  run.Run("{Enter}JOHN{Enter}{Esc}{Esc}");
  EXPECT_EQ(run.File("JOHN"), oldPlan);

  // Y starts the registration; cancelled, the old files stay.
  run.Run("{Enter}JOHN{Enter}Y{Enter}F{Enter}{Esc}");
  EXPECT_EQ(run.File("JOHN"), oldPlan);
  EXPECT_EQ(run.File("JOHN.LOG"), oldLog);

  // Accepted: record 1 is new, the other 29 stay beyond EntryCount 1.
  run.Run("{Enter}JOHN{Enter}y{Enter}" + std::string(kManAnswers).substr(18) + "Y{Enter}");
  EXPECT_EQ(run.File("JOHN"), kManPlan);
  EXPECT_EQ(run.File("JOHN.LOG"), kManRecord1 + oldLog.substr(20));
  EXPECT_EQ(run.File("JOHN.LOG").size(), 600u);
}

// A plan that cannot be written: a message naming the file, and nothing changed.
TEST(Registration, FailedWriteChangesNothing) {
  DietRun run;
  std::filesystem::create_directory(run.folder / "JOHN.tmp");
  run.Run(std::string(kManAnswers) + "Y{Enter}");
  EXPECT_TRUE(test::RowsAre(run.screen(),
                            {{22, Line({{19, "CANNOT WRITE FILE JOHN. NOTHING WAS CHANGED."}})},
                             {23, Line({{27, "PRESS ENTER TO CONTINUE."}})}}));
  EXPECT_FALSE(run.folder.Exists("JOHN"));
  EXPECT_FALSE(run.folder.Exists("JOHN.LOG"));
  run.Run(std::string(kManAnswers) + "Y{Enter}{Enter}{Esc}");
  EXPECT_EQ(run.menuPosition, 4);
}

}  // namespace
}  // namespace fl
