// `import foods` driven through the command line under the fault-injecting shim: every
// file-system call in the data folder in turn fails once, fails from then on, kills the program,
// or tears a write and kills it. Afterwards the database starts, passes the start-up repair, and
// holds the old category or all the imported foods, and what the command said was true.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "cli/command_line.h"
#include "fooddb/food_file.h"
#include "fooddb/supplement_repair.h"
#include "storage/atomic_file.h"
#include "support/fault_injection.h"
#include "support/food_fixture.h"
#include "support/temp_folder.h"

namespace fl {
namespace {

constexpr char kFoods[] =
    "description,serving_oz,calories_kcal,protein_g,carbohydrates_g,fat_g,fiber_g,"
    "cholesterol_mg,sodium_mg,potassium_mg,vitamin_a_iu,vitamin_c_mg,thiamine_mg,riboflavin_mg,"
    "niacin_mg,calcium_mg,iron_mg,phosphorus_mg\r\n"
    "CRACKERS,1,110,2.5,0,0,0,0,0,0,0,0,.3,0,0,0,0,0\r\n"
    "OATS,3.5,389,16.9,66.3,6.9,10.6,0,2,429,0,0,.76,.14,1,54,4.7,523\r\n"
    "TEA,8,2,0,.7,0,0,0,7,88,0,0,0,.03,0,0,0,2\r\n";

// The CSV lies beside the data folder, so only the database's own calls are counted.
std::filesystem::path CsvBeside(const std::filesystem::path& folder) {
  return folder.parent_path() / "foods.csv";
}

// The child: the command in the fault folder; prints its status and messages.
TEST(ImportFaultChild, Import) {
  if (!test::IsFaultChild()) return;  // an ordinary run of the suite
  const std::filesystem::path folder = test::FaultChildFolder();
  const std::string data = folder.string(), csv = CsvBeside(folder).string();
  const char* argv[] = {"foodledger", "--data", data.c_str(), "import", "foods", csv.c_str()};
  std::ostringstream out, err;
  DataFolderInputs inputs;
  inputs.current = folder;
  const int status = RunCommandLine(6, argv, inputs, out, err,
                                    [](const std::filesystem::path&) { return 99; });
  std::printf("STATUS %d\n%s%s", status, out.str().c_str(), err.str().c_str());
}

struct Files {
  std::string food, index;
};
Files FilesIn(const std::filesystem::path& folder) {
  Files files;
  ReadWholeFile(folder / "FLFOOD.DAT", files.food);
  ReadWholeFile(folder / "FL.HDR", files.index);
  return files;
}

bool Says(const test::FaultOutcome& out, const char* text) {
  return out.output.find(text) != std::string::npos;
}

TEST(ImportFaults, AtEveryPoint) {
  test::TempFolder work;
  const std::filesystem::path folder = work / "db";
  test::TempFolder seed;
  test::WriteStandardFoodFixture(seed.path(), 2);
  const Files old = FilesIn(seed.path());
  std::ofstream(CsvBeside(folder), std::ios::binary) << kFoods;
  auto prepare = [&] {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    std::ofstream(folder / "FLFOOD.DAT", std::ios::binary) << old.food;
    std::ofstream(folder / "FL.HDR", std::ios::binary) << old.index;
  };
  test::FaultScenario scenario{test::SelfCommand("ImportFaultChild.Import"), folder, prepare};
  const test::FaultOutcome clean = test::RunWithoutFaults(scenario);
  ASSERT_TRUE(Says(clean, "STATUS 0")) << clean.output << clean.errors;
  const Files made = FilesIn(folder);
  ASSERT_EQ(made.food.size(), old.food.size() + 3 * kFoodRecordLength);

  test::FaultTally tally;
  for (test::FaultMode mode : test::kAllFaultModes) {
    test::RunAtEveryPoint(scenario, mode, [&](const test::FaultOutcome& out) {
      const std::string what = std::string(test::FaultModeName(mode)) + " at " +
                               std::to_string(out.point) + " (" + out.call + " " + out.target +
                               ")\n" + out.output;
      RepairFoodDatabase(folder);
      const Files now = FilesIn(folder);
      const bool isOld = now.food == old.food && now.index == old.index;
      const bool isNew = now.food == made.food && now.index == made.index;
      EXPECT_TRUE(isOld || isNew) << what;
      for (const char* tmp : {"FLUSER.DAT.tmp", "FLFOOD.DAT.tmp", "FL.HDR.tmp"})
        EXPECT_FALSE(std::filesystem::exists(folder / tmp)) << what << " left " << tmp;
      EXPECT_NO_THROW(FoodFile::Open(folder, LoadCategoryBounds(folder))) << what;
      if (!out.killed && isOld) {
        EXPECT_TRUE(Says(out, "STATUS 1") && Says(out, "nothing was added")) << what;
      }
      if (!out.killed && isNew) {
        EXPECT_TRUE(Says(out, "STATUS 0") && Says(out, "added 3 foods as records 66 to 68")) << what;
      }
      ++tally.runs;
      (isOld ? tally.oldState : tally.newState) += 1;
    });
  }
  std::printf("%s\n", tally.Summary("import foods").c_str());
}

}  // namespace
}  // namespace fl
