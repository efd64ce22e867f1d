/*
 * Checks how ResolveDataFolder picks the data folder from the --data option, FOODLEDGER_DATA, the
 * current folder, XDG_DATA_HOME and HOME, and how it fills a folder from the shipped copies while
 * leaving the user's files as they are. SetUp and the test body lay each FolderCase of the table
 * down in a fresh temporary folder. Inputs turns the case into DataFolderInputs, which are
 * resolved once. The result is then checked for the folder and its source, or for a part of the
 * error, and for what each listed path holds afterwards. The TEST_F cases check whole messages,
 * HOME's rules and a read-only folder, and ShippedFoodFolders is checked on its own.
 */
#include "cli/data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/food_fixture.h"
#include "support/temp_folder.h"

namespace fl {
namespace {

namespace fs = std::filesystem;

// Every case runs in a fresh folder laid out as:
//   shipped/   the shipped food files (the standard fixture), another data file shipped with
//              them (FLEXTRA.DAT) and a report that is no data file
//   cwd/       the current folder           home/   HOME           mine/   a folder of the user's
// Paths in a case are relative to that folder (given in full, or as they are after "rel:").
constexpr char kShipped[] = "=shipped";  // a file's expected content: the shipped file's bytes

// One row of the table, filled by position in the member order below; every path in it is relative
// to the test's folder unless it starts with "rel:", which Given keeps relative.
struct FolderCase {
  std::string name;
  std::map<std::string, std::string> files;  // made before the rule runs
  std::optional<std::string> option;         // --data
  std::optional<std::string> environment;    // FOODLEDGER_DATA
  std::optional<std::string> xdg;            // XDG_DATA_HOME
  FolderNeed need = FolderNeed::kSeeded;
  // Empty means the case expects failure: the body then checks that no folder came back and that
  // the error contains the error member.
  std::string folder;                        // expected, or "" for an error
  // Checked only when folder is not empty.
  DataFolderSource source = DataFolderSource::kUserDataHome;
  std::string error;                         // a part of the expected error
  // An empty value asserts that the path, file or folder, does not exist; kShipped asserts the
  // bytes of the shipped file of the same name.
  std::map<std::string, std::string> after;  // expected content afterwards; "" for absent
  // Leaves only the never-made "elsewhere" folder in the shipped list, so no shipped copy can be
  // found.
  bool noShipped = false;                    // the shipped files are nowhere
  // Lets gtest show the case's name rather than its bytes in a failure message.
  friend void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.name; }
};

// The default under HOME, since Inputs sets HOME to the test's home folder; a refused
// XDG_DATA_HOME falls back here too.
const std::string kDefault = "home/.local/share/foodledger";

// Read across with FolderCase's members: for example OptionWins gives --data mine and
// FOODLEDGER_DATA cwd, expects mine from kOption, and requires mine/FLFOOD.DAT still to hold "m".
const FolderCase kCases[] = {
    {"OptionWins", {{"mine/FLFOOD.DAT", "m"}, {"mine/FL.HDR", "h"}, {"cwd/FLFOOD.DAT", "c"}},
     "mine", "cwd", {}, FolderNeed::kSeeded, "mine", DataFolderSource::kOption, "",
     {{"mine/FLFOOD.DAT", "m"}}},
    {"RelativeOptionFromCurrentFolder", {{"mine/FLFOOD.DAT", "m"}, {"mine/FL.HDR", "h"}},
     "rel:../mine", {}, {}, FolderNeed::kSeeded, "mine", DataFolderSource::kOption, "", {}},
    {"EnvironmentBeforeCurrentFolder", {{"mine/FLFOOD.DAT", "m"}, {"mine/FL.HDR", "h"},
     {"cwd/FLFOOD.DAT", "c"}}, {}, "mine", {}, FolderNeed::kSeeded, "mine",
     DataFolderSource::kEnvironment, "", {}},
    {"EmptyEnvironmentIsUnset", {{"cwd/FLFOOD.DAT", "c"}}, {}, "", {}, FolderNeed::kSeeded, "cwd",
     DataFolderSource::kCurrentFolder, "", {}},
    {"CurrentFolderWithFoodFile", {{"cwd/FLFOOD.DAT", "c"}, {"cwd/FL.HDR", "h"}}, {}, {}, {},
     FolderNeed::kSeeded, "cwd", DataFolderSource::kCurrentFolder, "",
     {{"cwd/FLFOOD.DAT", "c"}, {kDefault, ""}}},
    {"CurrentFolderWithIndexOnlyIsNotChosen", {{"cwd/FL.HDR", "h"}}, {}, {}, {},
     FolderNeed::kSeeded, kDefault, DataFolderSource::kUserDataHome, "", {}},
    {"DefaultCreatedAndSeeded", {}, {}, {}, {}, FolderNeed::kSeeded, kDefault,
     DataFolderSource::kUserDataHome, "",
     {{kDefault + "/FLFOOD.DAT", kShipped}, {kDefault + "/FL.HDR", kShipped},
      {kDefault + "/FLEXTRA.DAT", kShipped}, {kDefault + "/report.txt", ""}}},
    {"XdgDataHome", {}, {}, {}, "xdg", FolderNeed::kSeeded, "xdg/foodledger",
     DataFolderSource::kUserDataHome, "", {{"xdg/foodledger/FL.HDR", kShipped}}},
    {"RelativeXdgDataHomeIgnored", {}, {}, {}, "rel:xdg", FolderNeed::kSeeded, kDefault,
     DataFolderSource::kUserDataHome, "", {{"cwd/xdg", ""}}},
    {"ExistingOnlyCreatesNothing", {}, {}, {}, {}, FolderNeed::kExisting, kDefault,
     DataFolderSource::kUserDataHome, "", {{kDefault, ""}}},
    {"UsersFilesNeverOverwritten", {{kDefault + "/FLFOOD.DAT", "mine"}, {kDefault + "/FL.HDR", "idx"}},
     {}, {}, {}, FolderNeed::kWritable, kDefault, DataFolderSource::kUserDataHome, "",
     {{kDefault + "/FLFOOD.DAT", "mine"}, {kDefault + "/FL.HDR", "idx"},
      {kDefault + "/FLEXTRA.DAT", ""}}},
    {"NamedEmptyFolderSeeded", {{"mine/NOTE", "n"}}, "mine", {}, {}, FolderNeed::kSeeded, "mine",
     DataFolderSource::kOption, "", {{"mine/FLFOOD.DAT", kShipped}, {"mine/FL.HDR", kShipped}}},
    // The user's food file without its index: a shipped index would not describe their foods.
    {"OwnFoodFileAloneKept", {{kDefault + "/FLFOOD.DAT", "mine"}}, {}, {}, {},
     FolderNeed::kSeeded, kDefault, DataFolderSource::kUserDataHome, "",
     {{kDefault + "/FLFOOD.DAT", "mine"}, {kDefault + "/FL.HDR", ""}}},
    {"IndexAloneKept", {{kDefault + "/FL.HDR", "idx"}}, {}, {}, {}, FolderNeed::kSeeded, kDefault,
     DataFolderSource::kUserDataHome, "", {{kDefault + "/FLFOOD.DAT", ""}, {kDefault + "/FL.HDR", "idx"}}},
    // A seeding cut short after the food file: the shipped index completes it.
    {"CutShortSeedingCompleted", {{kDefault + "/FLFOOD.DAT", kShipped}}, {}, {}, {},
     FolderNeed::kSeeded, kDefault, DataFolderSource::kUserDataHome, "",
     {{kDefault + "/FL.HDR", kShipped}, {kDefault + "/FLEXTRA.DAT", kShipped}}},
    {"OptionMissingFolder", {}, "nowhere", {}, {}, FolderNeed::kSeeded, "",
     DataFolderSource::kOption, "': no such folder", {{"nowhere", ""}}},
    {"OptionEmpty", {}, "rel:", {}, {}, FolderNeed::kSeeded, "", DataFolderSource::kOption,
     "no such folder", {}},
    {"OptionNamesAFile", {{"file", "x"}}, "file", {}, {}, FolderNeed::kSeeded, "",
     DataFolderSource::kOption, "not a folder", {}},
    {"EnvironmentNamesAFile", {{"file", "x"}}, {}, "file", {}, FolderNeed::kSeeded, "",
     DataFolderSource::kEnvironment, "': not a folder", {}},
    {"EnvironmentMissingFolder", {}, {}, "nowhere", {}, FolderNeed::kExisting, "",
     DataFolderSource::kEnvironment, "no such folder", {{"nowhere", ""}}},
    {"NoShippedCopyNamesBothPlaces", {}, {}, {}, {}, FolderNeed::kSeeded, "",
     DataFolderSource::kUserDataHome, "no shipped copy in", {{kDefault, ""}}, true},
};

class DataFolderTest : public testing::TestWithParam<FolderCase> {
 protected:
  // Runs before each case, table or not, so each finds the four folders and a filled shipped
  // folder; "elsewhere" is never made.
  void SetUp() override {
    for (const char* folder : {"shipped", "cwd", "home", "mine"}) fs::create_directory(root_ / folder);
    test::WriteStandardFoodFixture(root_ / "shipped");
    // A further data file beside the standard ones: DefaultCreatedAndSeeded expects it copied too,
    // while the report below must not be.
    root_.Write("shipped/FLEXTRA.DAT", "extra");
    root_.Write("shipped/report.txt", "report");
  }
  // Turns kShipped into the bytes of the shipped file with the path's filename, e.g. kDefault +
  // "/FL.HDR" reads shipped/FL.HDR; any other content passes through unchanged.
  std::string Expected(const std::string& path, const std::string& content) const {
    return content == kShipped ? root_.Read("shipped/" + fs::path(path).filename().string()) : content;
  }
  // A path of the case as the user would give it: relative only when it says "rel:".
  std::string Given(const std::string& path) const {
    // For example "rel:../mine" gives "../mine", which the rule reads against the current folder
    // cwd and so reaches mine; "rel:" gives the empty path of OptionEmpty; "mine" gives the test
    // folder's mine in full.
    return path.starts_with("rel:") ? path.substr(4) : (root_ / path).string();
  }
  DataFolderInputs Inputs(const FolderCase& c) const {
    DataFolderInputs in;
    if (c.option) in.option = Given(*c.option);
    // An empty value is passed as the empty string, not made into a path, so
    // EmptyEnvironmentIsUnset can show that a set but empty variable counts as unset.
    if (c.environment) in.environment = c.environment->empty() ? "" : Given(*c.environment);
    in.current = root_ / "cwd";
    if (c.xdg) in.xdgDataHome = Given(*c.xdg);
    in.home = (root_ / "home").string();
    // The absent folder comes first, so the rule must go on past a missing shipped folder to the
    // next one.
    in.shipped = {root_ / "elsewhere"};
    if (!c.noShipped) in.shipped.push_back(root_ / "shipped");
    return in;
  }
  test::TempFolder root_;
};

TEST_P(DataFolderTest, ChoosesSeedsAndNeverOverwrites) {
  const FolderCase& c = GetParam();
  for (const auto& [path, content] : c.files) {
    // Parent folders are made first because the table names files inside folders that SetUp does
    // not make, such as the default under home.
    fs::create_directories((root_ / path).parent_path());
    root_.Write(path, Expected(path, content));
  }
  const DataFolderResult result = ResolveDataFolder(Inputs(c), c.need);
  if (c.folder.empty()) {
    EXPECT_FALSE(result.folder);
    EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
  } else {
    ASSERT_TRUE(result.folder) << result.error;
    // The expected folder is joined onto the test's folder, so the table gives it relative.
    EXPECT_EQ(result.folder->path, root_ / c.folder);
    EXPECT_EQ(result.folder->source, c.source);
  }
  for (const auto& [path, content] : c.after) {
    // An empty expectation checks absence, which also covers folders such as kDefault or cwd/xdg
    // that must not have been created.
    if (content.empty()) {
      EXPECT_FALSE(root_.Exists(path)) << path;
    } else {
      EXPECT_EQ(root_.Read(path), Expected(path, content)) << path;
    }
  }
}

// The case names become the test names, so each must be unique and made only of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DataFolderTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

// A default FolderCase sets no option, environment or XDG_DATA_HOME, so the rule falls to the
// default under HOME; the message names that folder and the one shipped place left, elsewhere.
TEST_F(DataFolderTest, NoShippedCopyMessageNamesEveryPlaceLookedIn) {
  FolderCase c;
  c.noShipped = true;
  const DataFolderResult result = ResolveDataFolder(Inputs(c), FolderNeed::kSeeded);
  EXPECT_EQ(result.error, "no food files in '" + (root_ / kDefault).string() +
                              "' and no shipped copy in '" + (root_ / "elsewhere").string() + "'");
}

// Neither HOME nor XDG_DATA_HOME is given, so no default folder can be formed, even when only an
// existing folder is needed.
TEST_F(DataFolderTest, NoHomeNoXdgIsAnError) {
  DataFolderInputs in = Inputs({});
  in.home.reset();
  const DataFolderResult result = ResolveDataFolder(in, FolderNeed::kExisting);
  EXPECT_FALSE(result.folder);
  EXPECT_NE(result.error.find("HOME is not set"), std::string::npos) << result.error;
}

// A HOME that is relative or missing is refused, and nothing is made for it.
TEST_F(DataFolderTest, HomeMustBeAnExistingFolderNamedInFull) {
  // Three HOME values are refused alike: one relative, one naming an absent folder, and one named
  // in full that leads through .. to an absent folder; made is where a folder would have appeared
  // had one been created.
  const struct {
    std::string home;
    std::string made;  // what the fault would have made, relative to the test's folder
  } cases[] = {{"rel:home", "cwd/home"}, {"missing", "missing"}, {"home/../nothing", "nothing"}};
  for (const auto& c : cases) {
    DataFolderInputs in = Inputs({});
    in.home = Given(c.home);
    const DataFolderResult result = ResolveDataFolder(in, FolderNeed::kSeeded);
    EXPECT_FALSE(result.folder) << c.home;
    EXPECT_EQ(result.error,
              "no data folder: HOME='" + *in.home +
                  "' is not a folder named in full (use --data DIR or FOODLEDGER_DATA)");
    EXPECT_FALSE(root_.Exists(c.made)) << c.made;
  }
  // A full XDG_DATA_HOME that does not exist yet is taken and, with kSeeded, set up, even though
  // HOME is unusable.
  DataFolderInputs in = Inputs({});  // an XDG_DATA_HOME named in full needs no HOME
  in.home = Given("missing");
  in.xdgDataHome = Given("xdg");
  EXPECT_TRUE(ResolveDataFolder(in, FolderNeed::kSeeded).folder);
}

TEST_F(DataFolderTest, ReadOnlyFolderRefusedOnlyWhenWritingIsNeeded) {
  // Root passes permission checks, so the refusal below could not be seen.
  if (::geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
  test::WriteStandardFoodFixture(root_ / "mine");
  // The owner may read and enter mine but not write in it.
  fs::permissions(root_ / "mine", fs::perms::owner_read | fs::perms::owner_exec);
  FolderCase c;
  c.option = "mine";
  // mine already holds the food files, so seeding needs no writing and the folder is accepted.
  EXPECT_TRUE(ResolveDataFolder(Inputs(c), FolderNeed::kSeeded).folder);
  // The same folder is refused once writing is required, and the message says so.
  const DataFolderResult result = ResolveDataFolder(Inputs(c), FolderNeed::kWritable);
  EXPECT_FALSE(result.folder);
  EXPECT_NE(result.error.find("not writable"), std::string::npos) << result.error;
}

// ShippedFoodFolders gets the executable's path, the share folder relative to it, the build tree
// and the source data folder.
TEST(ShippedFoodFoldersTest, InstalledShareThenCheckoutOfTheBuildTree) {
  test::TempFolder build;
  // An executable outside the build tree gets only the share folder beside its own folder, with ..
  // resolved: /usr/bin/../share/foodledger becomes /usr/share/foodledger.
  EXPECT_EQ(ShippedFoodFolders("/usr/bin/foodledger", "../share/foodledger", build.path(), "/src/data"),
            std::vector<fs::path>{"/usr/share/foodledger"});
  // An executable inside the build tree gets the share folder relative to it first, then the
  // source tree's data folder.
  EXPECT_EQ(ShippedFoodFolders(build / "foodledger", "../share/foodledger", build.path(), "/src/data"),
            (std::vector<fs::path>{(build.path().parent_path() / "share/foodledger"), "/src/data"}));
}

}  // namespace
}  // namespace fl
