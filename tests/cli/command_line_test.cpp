/*
 * Runs the command-line entry point in process and checks its exit status, its standard output and
 * error, and which folders it would start the screen program in. Each test gets a temporary root
 * holding "shipped", "cwd", "home" and "mine" folders, with the standard food fixture written to
 * "shipped". Run stands in for the screen program with a callback that only records its folder.
 * DefaultFolderMade checks whether the default data folder was created under the fake HOME, so
 * tests can assert that it was not.
 */
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "diet/dieter_files.h"
#include "support/food_fixture.h"
#include "support/temp_folder.h"

namespace fl {
namespace {

namespace fs = std::filesystem;

// What one run leaves behind. status starts at -1, so a run that never sets it cannot pass as 0 or
// 2.
struct Outcome {
  int status = -1;
  std::string out, err;
  std::vector<fs::path> screenRuns;  // the folders the screen program was started in
};

// The command line run in a fresh HOME, from a current folder without food files, with shipped
// food files at hand.
class CommandLineTest : public testing::Test {
 protected:
  // Every test can seed its default folder from "shipped", because SetUp writes the fixture there
  // before any Run.
  void SetUp() override {
    for (const char* folder : {"shipped", "cwd", "home", "mine"}) fs::create_directory(root_ / folder);
    test::WriteStandardFoodFixture(root_ / "shipped");
  }
  // args is taken by value, and the program name is put in front as argv[0]. The argv pointers
  // point into args, so they stay valid until Run returns.
  Outcome Run(std::vector<std::string> args) {
    args.insert(args.begin(), "foodledger");
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    DataFolderInputs in;
    in.current = root_ / "cwd";
    in.home = (root_ / "home").string();
    in.shipped = {root_ / "shipped"};
    std::ostringstream out, err;
    Outcome o;
    // The callback records the folder and reports 0 in place of the screen program's status. A run
    // with no screen start leaves screenRuns empty.
    o.status = RunCommandLine(int(argv.size()), argv.data(), in, out, err, [&](const fs::path& f) {
      o.screenRuns.push_back(f);
      return 0;
    });
    o.out = out.str();
    o.err = err.str();
    return o;
  }
  // The default folder lives under home/.local, so the test checks for that path.
  bool DefaultFolderMade() const { return root_.Exists("home/.local"); }
  test::TempFolder root_;
};

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Arguments that never reach the data folder: nothing is created, no screen runs.
struct NoFolderCase {
  std::string name;
  std::vector<std::string> args;
  int status;
  // An empty string here means the output must be empty, not that any output is accepted.
  std::string out;  // a part of standard output ("" : it must be empty)
  std::string err;  // a part of standard error ("" : it must be empty)
  // gtest prints a failing case by its name instead of dumping the struct's bytes.
  friend void PrintTo(const NoFolderCase& c, std::ostream* o) { *o << c.name; }
};

// Status 0 cases expect help or version text on standard output. Status 2 cases expect a usage
// error on standard error only.
const NoFolderCase kNoFolderCases[] = {
    {"Help", {"--help"}, 0, "Usage: foodledger [OPTIONS] [SUBCOMMAND]", ""},
    {"ShortHelp", {"-h"}, 0, "Subcommands:", ""},
    {"HelpListsInfo", {"--help"}, 0, "\n  info ", ""},
    {"HelpWithData", {"--data", "nowhere", "--help"}, 0, "Usage:", ""},
    {"Version", {"--version"}, 0, "foodledger 1.", ""},
    {"VersionNamesTheFoods", {"--version"}, 0, "release 24, ", ""},
    {"HelpCommand", {"help"}, 0, "Usage: foodledger [OPTIONS] [SUBCOMMAND]", ""},
    {"HelpOfACommand", {"help", "info"}, 0, "Usage: foodledger info [OPTIONS]", ""},
    {"CommandHelp", {"info", "--help"}, 0, "Usage: foodledger info [OPTIONS]", ""},
    {"UnknownOption", {"--frobnicate"}, 2, "", "foodledger: The following argument was not expected: --frobnicate; see 'foodledger --help'\n"},
    {"UnknownCommand", {"frobnicate"}, 2, "", "not expected: frobnicate"},
    {"UnknownOptionOfACommand", {"info", "--frobnicate"}, 2, "", "see 'foodledger info --help'\n"},
    {"MissingArgument", {"--data"}, 2, "", "--data: 1 required DIR missing"},
    {"HelpOfAnUnknownCommand", {"help", "frobnicate"}, 2, "", "no command 'frobnicate'"},
    {"TwoCommands", {"info", "info"}, 2, "", "foodledger: "},
    {"UnknownNamesKind", {"info", "--names", "foods"}, 2, "", "foodledger: "},
};

class NoFolderTest : public CommandLineTest, public testing::WithParamInterface<NoFolderCase> {};

TEST_P(NoFolderTest, StatusOutputAndNothingCreated) {
  const NoFolderCase& c = GetParam();
  const Outcome o = Run(c.args);
  EXPECT_EQ(o.status, c.status);
  EXPECT_TRUE(c.out.empty() ? o.out.empty() : Contains(o.out, c.out)) << o.out;
  EXPECT_TRUE(c.err.empty() ? o.err.empty() : Contains(o.err, c.err)) << o.err;
  // A usage error must be exactly one line on standard error.
  if (c.status == 2) {
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
  }
  EXPECT_TRUE(o.screenRuns.empty());
  EXPECT_FALSE(DefaultFolderMade());
}

// The case names become the test names, so each one must be a valid identifier with no blanks.
INSTANTIATE_TEST_SUITE_P(Cases, NoFolderTest, testing::ValuesIn(kNoFolderCases),
                         [](const auto& info) { return info.param.name; });

// With no command and no --data, the folder under the fake HOME is created and seeded with the
// shipped files. FL.HDR matching byte for byte shows the copy. The screen program then runs there
// exactly once.
TEST_F(CommandLineTest, NoCommandRunsTheScreenProgramInTheSeededDefaultFolder) {
  const Outcome o = Run({});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.screenRuns, std::vector<fs::path>{root_ / "home/.local/share/foodledger"});
  EXPECT_EQ(root_.Read("home/.local/share/foodledger/FL.HDR"), root_.Read("shipped/FL.HDR"));
  EXPECT_EQ(o.out + o.err, "");
}

TEST_F(CommandLineTest, DataOptionBeforeOrAfterTheCommand) {
  // The second argument adds two of the user's own foods to the fixture in "mine".
  test::WriteStandardFoodFixture(root_ / "mine", 2);
  for (const auto& args : {std::vector<std::string>{"--data", (root_ / "mine").string(), "info"},
                           std::vector<std::string>{"info", "--data", (root_ / "mine").string()}}) {
    const Outcome o = Run(args);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(Contains(o.out, "data folder: " + (root_ / "mine").string() + "\nchosen by: --data\n"))
        << o.out;
  }
  EXPECT_FALSE(DefaultFolderMade());
}

// A --data folder that does not exist gives status 1 and one message line. No fallback to the
// default folder is made.
TEST_F(CommandLineTest, MissingDataFolderFailsWithOneLine) {
  const Outcome o = Run({"--data", (root_ / "nowhere").string()});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "foodledger: --data '" + (root_ / "nowhere").string() + "': no such folder\n");
  EXPECT_TRUE(o.screenRuns.empty());
  EXPECT_FALSE(DefaultFolderMade());
}

// The standard fixture (3 foods in each of categories 1..21) with two foods of the user's, two
// dieters (one plan without its log, which is no dieter) and two menu files.
class InfoTest : public CommandLineTest {
 protected:
  // The empty files only have to exist. SUE has no SUE.LOG, so it counts as a plan without a log
  // and is not listed as a dieter.
  void SetUp() override {
    CommandLineTest::SetUp();
    test::WriteStandardFoodFixture(root_ / "mine", 2);
    for (const char* name : {"mine/BOB", "mine/BOB.LOG", "mine/ANN", "mine/ANN.LOG", "mine/SUE",
                             "mine/LUNCH.MNU", "mine/BACKUP.MNU"}) {
      root_.Write(name, "");
    }
  }
  std::string Folder() const { return (root_ / "mine").string(); }
};

TEST_F(InfoTest, Text) {
  const Outcome o = Run({"--data", Folder(), "info"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "");
  // The 65 foods are 3 foods in each of 21 categories (63) plus the 2 own foods, which appear as
  // category 22.
  std::string expected = "data folder: " + Folder() +
                         "\nchosen by: --data\nfoods: 65\nown foods: 2\n"
                         "category 1 DAIRY: 3\n";
  EXPECT_EQ(o.out.substr(0, expected.size()), expected);
  // Dieters and menu files are listed in name order, not in the order they were written.
  EXPECT_TRUE(Contains(o.out, "category 21 BABY FOOD: 3\ncategory 22 SUPPLEMENTARY FOOD: 2\n"
                              "dieters: 2\n  ANN\n  BOB\nmenu files: 2\n  BACKUP.MNU\n  LUNCH.MNU\n"))
      << o.out;
}

TEST_F(InfoTest, Json) {
  const Outcome o = Run({"--data", Folder(), "info", "--json"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_TRUE(Contains(o.out, "{\n  \"data_folder\": \"" + Folder() +
                                  "\",\n  \"chosen_by\": \"--data\",\n  \"foods\": 65,\n"
                                  "  \"own_foods\": 2,\n  \"categories\": [\n    {\n"
                                  "      \"number\": 1,\n      \"name\": \"DAIRY\",\n"
                                  "      \"foods\": 3\n    },\n"))
      << o.out;
  EXPECT_TRUE(Contains(o.out, "\"dieters\": [\n    \"ANN\",\n    \"BOB\"\n  ],\n"
                              "  \"menu_files\": [\n    \"BACKUP.MNU\",\n    \"LUNCH.MNU\"\n  ]\n}\n"))
      << o.out;
}

TEST_F(InfoTest, NamesForCompletion) {
  EXPECT_EQ(Run({"--data", Folder(), "info", "--names", "dieters"}).out, "ANN\nBOB\n");
  EXPECT_EQ(Run({"--data", Folder(), "info", "--names", "menus"}).out, "BACKUP.MNU\nLUNCH.MNU\n");
  // Without --data, names for completion come back empty and never create the default folder.
  const Outcome o = Run({"info", "--names", "menus"});  // the default folder is not made for it
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "");
  EXPECT_FALSE(DefaultFolderMade());
}

TEST_F(InfoTest, DamagedFoodFilesFail) {
  const std::string food = root_.Read("mine/FLFOOD.DAT");
  // One file is damaged at a time and restored after its run, so each run meets exactly one bad
  // file.
  for (const auto& [file, content] : {std::pair<std::string, std::string>{"FL.HDR", "short"},
                                      {"FLFOOD.DAT", food.substr(0, food.size() - 65)}}) {
    const std::string good = root_.Read("mine/" + file);
    root_.Write("mine/" + file, content);
    const Outcome o = Run({"--data", Folder(), "info"});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "foodledger: " + file + " in " + Folder() + " is missing or damaged\n");
    root_.Write("mine/" + file, good);
  }
}

}  // namespace
}  // namespace fl
