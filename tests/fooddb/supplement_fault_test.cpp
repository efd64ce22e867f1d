// APPEND, INSERT, CHANGE and DELETE driven through the whole program under the fault-injecting
// shim: every file-system call in the working folder in turn fails once, fails from then on,
// kills the program, or tears a write and kills it. Afterwards the database starts, passes the
// start-up repair, and holds the old or the new category, categories 1 to 21 byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <tuple>

#include "fooddb/food_file.h"
#include "fooddb/supplement_repair.h"
#include "shell/program.h"
#include "storage/atomic_file.h"
#include "supplement_run.h"
#include "support/fault_injection.h"

namespace fl {
namespace {

using test::Enters;

// From the title screen through main menu item 2 to the operation, on the food in record 65.
struct Operation {
  const char* name;
  std::string keys;
  const char* child = nullptr;  // the child case, when not `name`
};
const Operation kOperations[] = {
    {"Append", std::string(test::kAppend) + test::LabelFood("NEW FOOD")},
    // The same APPEND when FLUSER.DAT already holds the category: only the new record is written.
    {"AppendInPlace", std::string(test::kAppend) + test::LabelFood("NEW FOOD"), "Append"},
    {"Insert", std::string(test::kInsert) + "{Down}{Enter}" + test::LabelFood("NEW FOOD")},
    {"Change", std::string(test::kChange) + "{Down}{Enter}{Enter}1{Enter}100{Enter}" + Enters(15) +
                   "Y{Enter}"},
    {"Delete", std::string(test::kDelete) + "{Down}{Enter}"},
};
constexpr char kToSupplementScreen[] = "{Enter}{Down}{Enter}";

// The child: the program on the operation's keys in the fault folder; prints the screen.
void RunChild(const char* name) {
  if (!test::IsFaultChild()) return;  // an ordinary run of the suite
  for (const Operation& op : kOperations) {
    if (std::string_view(op.name) != name) continue;
    test::ScriptedConsole console(std::string(kToSupplementScreen) + op.keys);
    // The keys never choose EXIT: the program ends by itself only through the missing-file exit.
    if (!test::RunUntilScriptEnds([&] { RunProgram(console.con, test::FaultChildFolder()); }))
      std::printf("PROGRAM ENDED\n");
    test::PrintScreen(console.con.screen());
  }
}
TEST(SupplementFaultChild, Append) {
  RunChild("Append");
}
TEST(SupplementFaultChild, Insert) {
  RunChild("Insert");
}
TEST(SupplementFaultChild, Change) {
  RunChild("Change");
}
TEST(SupplementFaultChild, Delete) {
  RunChild("Delete");
}

struct Files {
  std::string food, index, user;
};
Files FilesIn(const std::filesystem::path& folder) {
  Files files;
  ReadWholeFile(folder / "FLFOOD.DAT", files.food);
  ReadWholeFile(folder / "FL.HDR", files.index);
  ReadWholeFile(folder / "FLUSER.DAT", files.user);
  return files;
}

// The old state: three user foods, and a FLUSER.DAT left longer by some earlier operation; it
// holds the three foods first when `holdsRun` (as after any change made by the program).
Files OldFiles(bool holdsRun) {
  test::SupplementRun run(3);
  Files files = FilesIn(run.folder.path());
  if (holdsRun) files.user = files.food.substr(63 * kFoodRecordLength);
  for (int i = 0; i < 5; ++i) files.user += test::RecordBytes(test::MakeFixtureFood("OLD", i));
  return files;
}

// Where the files lie: all in the data folder, or FLFOOD.DAT and FL.HDR as links from the data
// folder into another (the shipped files linked into a folder). The shim counts the calls in the
// whole `root`, so the links' targets count too.
struct Layout {
  const char* name;
  bool linked;
  std::filesystem::path Data(const std::filesystem::path& root) const {
    return linked ? root / "db" : root;
  }
};
const Layout kLayouts[] = {{"plain", false}, {"linked", true}};

void PutFiles(const std::filesystem::path& root, const Layout& layout, const Files& files) {
  std::filesystem::remove_all(root);
  std::filesystem::create_directory(root);
  const std::filesystem::path data = layout.Data(root);
  std::filesystem::create_directory(data);
  const std::filesystem::path shared = layout.linked ? root / "shared" : data;
  std::filesystem::create_directory(shared);
  std::ofstream(shared / "FLFOOD.DAT", std::ios::binary) << files.food;
  std::ofstream(shared / "FL.HDR", std::ios::binary) << files.index;
  std::ofstream(data / "FLUSER.DAT", std::ios::binary) << files.user;
  if (layout.linked) {
    std::filesystem::create_symlink("../shared/FLFOOD.DAT", data / "FLFOOD.DAT");
    std::filesystem::create_symlink("../shared/FL.HDR", data / "FL.HDR");
  }
}

// The database as FL.HDR describes it: FL.HDR and the records before its end (an APPEND writes
// its record behind the end before FL.HDR makes it part of the database).
std::string Database(const Files& files) {
  const long end = files.index.size() >= 52 ? IndexValue(files.index, 23) : 0;
  return files.index + files.food.substr(0, size_t(std::max(end - 1, 0L)) * kFoodRecordLength);
}

bool Says(const test::FaultOutcome& out, const char* text) {
  return out.output.find(text) != std::string::npos;
}

// No temporary file anywhere below the root, and the links still links.
void ExpectTidy(const std::filesystem::path& root, const Layout& layout, const std::string& what) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    EXPECT_NE(entry.path().extension(), ".tmp") << what << " left " << entry.path();
  if (layout.linked) {
    for (const char* name : {"FLFOOD.DAT", "FL.HDR"})
      EXPECT_TRUE(std::filesystem::is_symlink(layout.Data(root) / name)) << what << " " << name;
  }
}

// One operation at every point in every mode, in one layout.
void AtEveryPoint(const Operation& op, const Layout& layout) {
  const size_t shipped = 63 * kFoodRecordLength;  // categories 1..21
  const Files old = OldFiles(op.child != nullptr);
  test::TempFolder work;
  const std::filesystem::path root = work / "db";
  const std::filesystem::path folder = layout.Data(root);
  test::FaultScenario scenario{test::SelfCommand(std::string("SupplementFaultChild.") +
                                                 (op.child != nullptr ? op.child : op.name)),
                               root, [&] { PutFiles(root, layout, old); }};
  if (layout.linked) scenario.env.push_back("FL_FAULT_DATA=" + folder.string());
  test::RunWithoutFaults(scenario);
  ASSERT_EQ(RepairFoodDatabase(folder), RepairResult::Sound);
  const Files made = FilesIn(folder);
  ASSERT_NE(Database(made), Database(old)) << op.name;
  ExpectTidy(root, layout, op.name);

  test::FaultTally tally;
  long repaired = 0;  // runs that start-up had to finish
  for (test::FaultMode mode : test::kAllFaultModes) {
    test::RunAtEveryPoint(scenario, mode, [&](const test::FaultOutcome& out) {
      const std::string what = std::string(op.name) + " " + test::FaultModeName(mode) + " at " +
                               std::to_string(out.point) + " (" + out.call + " " + out.target + ")";
      if (RepairFoodDatabase(folder) == RepairResult::Repaired) ++repaired;
      const Files now = FilesIn(folder);
      const bool isOld = Database(now) == Database(old);
      const bool isNew = Database(now) == Database(made);
      EXPECT_TRUE(isOld || isNew) << what;
      EXPECT_EQ(now.food.substr(0, shipped), old.food.substr(0, shipped)) << what;
      if (op.child != nullptr) {
        // Written in place behind the run: whatever comes of it, the run is still in front.
        const size_t run = 3 * kFoodRecordLength;
        EXPECT_EQ(now.user.substr(0, run), old.user.substr(0, run)) << what;
      } else {
        EXPECT_TRUE(now.user == old.user || now.user == made.user) << what;
      }
      ExpectTidy(root, layout, what);
      EXPECT_NO_THROW(FoodFile::Open(folder, LoadCategoryBounds(folder))) << what;
      // What the user was left with tells the truth.
      if (!out.killed && isOld && out.injected) {
        EXPECT_TRUE(Says(out, "NOTHING CHANGED") || Says(out, "THE FOLLOWING FILE") ||
                    Says(out, "PROGRAM ENDED"))
            << what;
      }
      if (!out.killed && isNew) {
        EXPECT_FALSE(Says(out, "NOTHING CHANGED")) << what;
      }
      ++tally.runs;
      (isOld ? tally.oldState : tally.newState) += 1;
    });
  }
  std::printf("%s, %ld finished by the start-up repair\n",
              tally.Summary(std::string("supplement ") + layout.name + " " + op.name).c_str(),
              repaired);
  if (std::string_view(op.name) != "Change") {
    EXPECT_GT(repaired, 0) << op.name;
  }
}

// One case per operation and layout, so that each stays well inside the suite's time limit
// under the sanitizers.
class SupplementFaults : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(SupplementFaults, AtEveryPoint) {
  const auto [layout, op] = GetParam();
  AtEveryPoint(kOperations[op], kLayouts[layout]);
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, SupplementFaults,
                         ::testing::Combine(::testing::Range(0, int(std::size(kLayouts))),
                                            ::testing::Range(0, int(std::size(kOperations)))),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                           return std::string(kLayouts[std::get<0>(info.param)].name) + "_" +
                                  kOperations[std::get<1>(info.param)].name;
                         });

}  // namespace
}  // namespace fl
