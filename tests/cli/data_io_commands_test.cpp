// export, import and their options end to end through the command line, in a data folder given
// with --data: standard output carries the data only, messages go to standard error.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "diet/dieter_files.h"
#include "support/food_fixture.h"
#include "support/temp_folder.h"

namespace fl {
namespace {

// What one command line run gives: its status, kept at -1 until RunCommandLine returns, and
// everything written to standard output and standard error.
struct Result {
  int status = -1;
  std::string out, err;
};

class DataIoCommands : public testing::Test {
 protected:
  // Each case gets a fresh data folder with the standard food files; here it also holds the user's
  // food, record 64, that kOwnCsv shows.
  void SetUp() override { test::WriteStandardFoodFixture(data_.path(), 1); }

  // Runs the program on data_ through --data; argv only borrows args' strings, which live until
  // RunCommandLine returns.
  Result Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"foodledger", "--data", data_.path().string()});
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    DataFolderInputs inputs;
    inputs.current = data_.path();
    std::ostringstream out, err;
    Result r;
    // The screen-program callback returns 99, a status no case expects, so a command that reached
    // the screen program would fail its check.
    r.status = RunCommandLine(int(argv.size()), argv.data(), inputs, out, err,
                              [](const std::filesystem::path&) { return 99; });
    r.out = out.str();
    r.err = err.str();
    return r;
  }

  // A dieter just registered: 180 pounds on 01/01/89, 165 the target on 04/01/89.
  void WriteAnn() const {
    // Filled by position; as the log export below shows, 2447527 and 2447617 are the day numbers
    // of the start and target dates, and 3236 and 2652 are the maintenance and diet calories.
    DietPlanRecord plan{"M", 35,   70,   "M", 2447527, {1, 1, 89}, 180, 2447617, {4, 1, 89},
                        165, 3236, 2652, 1,   0,       180,        0,   0,       0};
    // ANN holds the plan as a line of text, and ANN.LOG holds the first log entry, encoded as
    // bytes from the same plan.
    data_.Write("ANN", PlanLine(plan));
    auto first = EncodeLogEntry(FirstLogEntry(plan));
    data_.Write("ANN.LOG", std::string(first.begin(), first.end()));
  }

  test::TempFolder data_;
  // Output files and import files go here, outside the data folder, so the data folder holds only
  // what the commands wrote.
  test::TempFolder elsewhere_;
};

// The export of the user's foods: a header of 20 columns and one row, with CRLF line ends; the
// import test reuses this row, whose protein, fiber and niacin figures the importer rejects.
constexpr char kOwnCsv[] =
    "record,category,description,serving_g,calories_kcal,protein_g,carbohydrates_g,fat_g,"
    "fiber_g,cholesterol_mg,sodium_mg,potassium_mg,vitamin_a_iu,vitamin_c_mg,thiamine_mg,"
    "riboflavin_mg,niacin_mg,calcium_mg,iron_mg,phosphorus_mg\r\n"
    "64,SUPPLEMENTARY FOOD,USER FOOD 1,100,911,91.2,91.3,91.4,91.5,916,917,918,919,920,9.21,9.22,"
    "92.3,924,92.5,926\r\n";

TEST_F(DataIoCommands, ExportToStandardOutputOrAFile) {
  Result r = Run({"export", "foods", "--own"});
  EXPECT_EQ(r.status, 0);
  // Without -o the CSV goes to standard output, and nothing goes to standard error.
  EXPECT_EQ(r.out, kOwnCsv);
  EXPECT_EQ(r.err, "");

  const std::string file = (elsewhere_ / "own.json").string();
  // With -o the JSON goes to the file and standard output stays empty; category 22's list starts
  // with record 64.
  r = Run({"export", "foods", "--category", "22", "--json", "-o", file});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(elsewhere_.Read("own.json").starts_with("[\n  {\n    \"record\": 64,\n"));

  // A file in a folder that does not exist cannot be made: the run gives status 1 and a message
  // with the program's prefix.
  r = Run({"export", "foods", "-o", (elsewhere_ / "no/such/folder.csv").string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.starts_with("foodledger: ")) << r.err;
}

TEST_F(DataIoCommands, ExportLogAndPlan) {
  WriteAnn();
  Result r = Run({"export", "log", "ANN"});
  EXPECT_EQ(r.status, 0);
  // One row, from the first log entry; calories_eaten is empty because nothing has been eaten yet.
  EXPECT_EQ(r.out,
            "date,day_number,actual_weight,computed_weight,maintenance_calories,diet_calories,"
            "calories_eaten\r\n1989-01-01,2447527,180.0,180.0,3236,2652,\r\n");
  // --plan adds the plan, whose target date appears in ISO form.
  r = Run({"export", "log", "ANN", "--plan", "--json"});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.out.find("\"target_date\": \"1989-04-01\"") != std::string::npos) << r.out;
}

TEST_F(DataIoCommands, ChartInTheTerminalOrAsSvg) {
  WriteAnn();
  Result r = Run({"chart", "ANN", "--ascii", "--width", "72"});
  EXPECT_EQ(r.status, 0);
  // The ASCII chart opens with a title line naming the target, then the weight axis, starting at
  // 180.
  EXPECT_TRUE(r.out.starts_with("ANN: weight in pounds; target 165.0 on 1989-04-01\n   180 |o"))
      << r.out;
  const std::string svg = (elsewhere_ / "ann.svg").string();
  // --svg writes the chart to a file and keeps standard output empty.
  r = Run({"chart", "ANN", "--svg", svg});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(elsewhere_.Read("ann.svg").starts_with("<?xml version=\"1.0\""));
}

TEST_F(DataIoCommands, FailuresAndUsageErrors) {
  // Status 2 marks a usage error caught by the parser, and status 1 a failure met while running,
  // such as a missing dieter or menu file; neither prints anything on standard output.
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;  // a part of it
  } cases[] = {
      {{"export"}, 2, "A subcommand is required"},
      {{"export", "foods", "--own", "--category", "BEEF"}, 2, "excludes"},
      {{"export", "foods", "--category", "FISH"}, 2, "no category 'FISH'"},
      {{"export", "log"}, 2, "name is required"},
      {{"export", "log", "BOB"}, 1, "foodledger: BOB: FILE DOES NOT EXIST. PLEASE REGISTER FIRST.\n"},
      {{"export", "menu", "LUNCH"}, 1, "FOOD MENU FILE \"LUNCH.MNU\" DOES NOT EXIST"},
      {{"import"}, 2, "A subcommand is required"},
      {{"chart"}, 2, "name is required"},
      {{"chart", "ANN", "--width", "59"}, 2, "--width"},
      {{"chart", "BOB"}, 1, "foodledger: BOB: FILE DOES NOT EXIST. PLEASE REGISTER FIRST.\n"},
      {{"import", "foods"}, 2, "required"},
  };
  for (const Case& c : cases) {
    const Result r = Run(c.args);
    EXPECT_EQ(r.status, c.status) << c.args.back();
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << c.args.back();
  }
}

TEST_F(DataIoCommands, ImportReportsEveryBadLineAndAddsNothing) {
  const std::string food = data_.Read("FLFOOD.DAT");
  std::string csv = kOwnCsv;
  // Gives the row a new description; its out-of-range figures stay.
  csv.replace(csv.find("USER FOOD 1"), 11, "IMPORTED");
  // The file's lines are: 1 the header, 2 the row, 3 "X," with 2 fields, 4 the row again, and 5
  // "Y" with 1 field; every bad line must be reported, not just the first.
  elsewhere_.Write("bad.csv", csv + "X,\r\n" + csv.substr(csv.find("\r\n") + 2) + "Y\r\n");
  Result r = Run({"import", "foods", (elsewhere_ / "bad.csv").string()});
  EXPECT_EQ(r.status, 1);
  const std::string name = (elsewhere_ / "bad.csv").string();
  EXPECT_EQ(r.err, "foodledger: " + name + ":2: protein_g 91.2 is outside 0 to 50 for this serving\n" +
                       "foodledger: " + name + ":2: fiber_g 91.5 is outside 0 to 20 for this serving\n" +
                       "foodledger: " + name + ":2: niacin_mg 92.3 is outside 0 to 50 for this serving\n" +
                       "foodledger: " + name + ":3: 2 fields where the header names 20\n" +
                       "foodledger: " + name + ":4: protein_g 91.2 is outside 0 to 50 for this serving\n" +
                       "foodledger: " + name + ":4: fiber_g 91.5 is outside 0 to 20 for this serving\n" +
                       "foodledger: " + name + ":4: niacin_mg 92.3 is outside 0 to 50 for this serving\n" +
                       "foodledger: " + name + ":5: 1 fields where the header names 20\n" +
                       "foodledger: nothing was added\n");
  // The food file is unchanged byte for byte: one bad line stops the whole import.
  EXPECT_EQ(data_.Read("FLFOOD.DAT"), food);
}

TEST_F(DataIoCommands, ImportDryRunThenImport) {
  // This header has serving_oz, no record or category column, and LF line ends; the importer takes
  // it as well.
  const std::string csv =
      "description,serving_oz,calories_kcal,protein_g,carbohydrates_g,fat_g,fiber_g,"
      "cholesterol_mg,sodium_mg,potassium_mg,vitamin_a_iu,vitamin_c_mg,thiamine_mg,"
      "riboflavin_mg,niacin_mg,calcium_mg,iron_mg,phosphorus_mg\n"
      "CRACKERS,1,110,2.5,0,0,0,0,0,0,0,0,.3,0,0,0,0,0\n";
  elsewhere_.Write("new.csv", csv);
  const std::string food = data_.Read("FLFOOD.DAT");
  const std::string path = (elsewhere_ / "new.csv").string();
  Result r = Run({"import", "foods", path, "--dry-run"});
  EXPECT_EQ(r.status, 0);
  // Record 65 follows the user's food at 64.
  EXPECT_EQ(r.err, "foodledger: would add 1 food as records 65 to 65; nothing was written\n");
  // The dry run prints the record it would add as CSV per 100 g: 110 kcal an ounce × 3.5 ounces is
  // 385, and protein 2.5 × 3.5 = 8.75 shows as 8.7.
  EXPECT_NE(r.out.find("\r\n65,SUPPLEMENTARY FOOD,CRACKERS,100,385,8.7,"), std::string::npos)
      << r.out;
  // A dry run writes nothing.
  EXPECT_EQ(data_.Read("FLFOOD.DAT"), food);

  r = Run({"import", "foods", path});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  // The report goes to standard error, and standard output stays empty.
  EXPECT_EQ(r.err, "foodledger: added 1 food as records 65 to 65\n");
  r = Run({"export", "foods", "--own"});
  // The new food now comes out with the user's own foods.
  EXPECT_NE(r.out.find("\r\n65,SUPPLEMENTARY FOOD,CRACKERS,100,385,8.7,"), std::string::npos);
}

}  // namespace
}  // namespace fl
