// Every diet writer driven through every fault point and mode: after each run the dieter is the
// complete old one or the complete new one, the message on the screen says which, and no
// temporary file outlives the next opening.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "diet/dieter_files.h"
#include "support/fault_injection.h"
#include "support/temp_folder.h"

namespace fl {
namespace {

using test::FaultMode;
using test::FaultOutcome;

// The man of 35 after registration and after two days.
const char kRegisteredPlan[] =
    "\"M\",35,70,\"M\",2447527,1,1,89,180,2447617,4,1,89,165,3236,2652,1,0,180,0,0,0\r\n";
const char kTwoDaysPlan[] =
    "\"M\",35,70,\"M\",2447527,1,1,89,180,2447617,4,1,89,165,3236,2652,3,5000,178,1,2500,0\r\n";

std::string Record(const LogEntryRecord& r) {
  auto bytes = EncodeLogEntry(r);
  return std::string(bytes.begin(), bytes.end());
}

// What the program makes of a dieter's files: the plan line and the log records in use.
struct DieterState {
  std::string plan;  // empty: no dieter
  std::string records;
  bool operator==(const DieterState&) const = default;
};

DieterState StateIn(const test::TempFolder& folder) {
  DieterState s;
  s.plan = folder.Read("JOHN");
  std::optional<DietPlanRecord> plan = ParsePlanLine(s.plan, kPlanFields);
  if (plan) s.records = folder.Read("JOHN.LOG").substr(0, kLogRecordLength * EntryCountOf(*plan));
  return s;
}

// The notices the child was shown, one per line.
std::string MessageOf(const FaultOutcome& out) {
  std::string notices;
  const std::string tag = "NOTICE: ";
  for (size_t at = out.output.find(tag); at != std::string::npos;
       at = out.output.find(tag, at + 1)) {
    size_t end = out.output.find('\n', at);
    notices += out.output.substr(at + tag.size(), end - at - tag.size()) + "\n";
  }
  return notices;
}

// What a message claims: the save happened (possibly unconfirmed), or it did not.
enum class Claim { Saved, NotSaved };
Claim ClaimOf(const std::string& message) {
  if (message.empty() || message.find("WAS SAVED, BUT") != std::string::npos) return Claim::Saved;
  return Claim::NotSaved;
}

class DietWriterFaults : public ::testing::Test {
 protected:
  test::TempFolder folder;
  std::string oldBackup =
      "\"M\",35,70,\"M\",2447527,1,1,89,180,2447617,4,1,89,165,3236,2652,"
      "2,2500,179,0,2500,0\r\n";

  test::FaultScenario Scenario(const std::string& keys, std::function<void()> prepare) {
    return {{FL_FAULT_DIET_CHILD, folder.path().string(), keys}, folder.path(), prepare};
  }

  // The next opening (LIST LOG, no faults) leaves no temporary file and finds nothing damaged.
  void OpenAgain(const FaultOutcome& out) {
    FaultOutcome listed =
        test::RunWithoutFaults(Scenario("{Down}{Down}{Enter}JOHN{Enter}", nullptr));
    EXPECT_EQ(listed.output.find("DAMAGED"), std::string::npos)
        << "point " << out.point << ": " << listed.output;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
      EXPECT_NE(entry.path().extension(), ".tmp")
          << "point " << out.point << " left " << entry.path().filename();
  }

  // Runs the writer at every point in every mode and checks each outcome.
  void Drive(const std::string& writer, const std::string& keys,
             const std::function<void()>& prepare) {
    test::FaultScenario scenario = Scenario(keys, prepare);
    prepare();
    DieterState oldState = StateIn(folder);
    test::RunWithoutFaults(scenario);
    DieterState newState = StateIn(folder);
    ASSERT_NE(oldState, newState);
    test::FaultTally tally;
    for (FaultMode mode : test::kAllFaultModes) {
      test::RunAtEveryPoint(scenario, mode, [&](const FaultOutcome& out) {
        SCOPED_TRACE(writer + " " + test::FaultModeName(mode) + " at point " +
                     std::to_string(out.point) + " (" + out.call + " " + out.target + ")");
        std::string message = MessageOf(out);
        std::string backup = folder.Read("JOHN.BAK");
        OpenAgain(out);
        DieterState now = StateIn(folder);
        bool isOld = now == oldState, isNew = now == newState;
        EXPECT_TRUE(isOld || isNew) << "plan " << now.plan;
        if (!out.killed) {
          EXPECT_EQ(isNew, ClaimOf(message) == Claim::Saved) << "message: " << message;
        }
        // The backup is replaced whole: the one before or the plan the update began from.
        EXPECT_TRUE(backup == oldBackup || backup == oldState.plan) << backup;
        ++tally.runs;
        tally.oldState += isOld;
        tally.newState += isNew && !isOld;
      });
    }
    std::printf("%s\n", tally.Summary(writer).c_str());
    RecordProperty(writer, tally.Summary(writer));
  }

  void Clear() {
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
      std::filesystem::remove(entry.path());
  }

  void PutDieter(const std::string& plan, const std::string& log) {
    Clear();
    folder.Write("JOHN", plan);
    folder.Write("JOHN.LOG", log);
    folder.Write("JOHN.BAK", oldBackup);
  }
};

const std::string kManLog = Record({1, 1, 89, 3236, 2652, 0, 180, 180}) +
                            Record({1, 2, 89, 3236, 2650, 2500, 0, 179.2f}) +
                            Record({1, 3, 89, 3226, 2640, 2500, 178, 178.4f});

TEST_F(DietWriterFaults, RegisterANewDieter) {
  Drive("register new",
        "{Enter}JOHN{Enter}M{Enter}35{Enter}70{Enter}M{Enter}010189{Enter}180{Enter}"
        "040189{Enter}165{Enter}Y{Enter}",
        [&] {
          Clear();
          folder.Write("JOHN.BAK", oldBackup);
        });
}

TEST_F(DietWriterFaults, RegisterOverAnExistingDieter) {
  Drive("register over existing",
        "{Enter}JOHN{Enter}Y{Enter}M{Enter}35{Enter}70{Enter}M{Enter}020189{Enter}190{Enter}"
        "050189{Enter}170{Enter}Y{Enter}",
        [&] { PutDieter(kTwoDaysPlan, kManLog); });
}

TEST_F(DietWriterFaults, UpdateADay) {
  Drive("update", "{Down}{Enter}JOHN{Enter}{Enter}2400{Enter}Y{Enter}",
        [&] { PutDieter(kTwoDaysPlan, kManLog); });
}

TEST_F(DietWriterFaults, UpdateTheFirstDay) {
  Drive("update after registration", "{Down}{Enter}JOHN{Enter}181{Enter}2400{Enter}Y{Enter}",
        [&] { PutDieter(kRegisteredPlan, kManLog.substr(0, kLogRecordLength)); });
}

// A read error is not a missing file: REGISTER names the plan it cannot read and writes nothing
// over it; UPDATE does not send the dieter to register again.
TEST_F(DietWriterFaults, ReadErrorsAreNotMissingFiles) {
  const std::string plan = (folder / "JOHN").string();
  struct Case {
    const char* keys;
    const char* notice;
  } cases[] = {
      {"{Enter}JOHN{Enter}Y{Enter}M{Enter}35{Enter}70{Enter}M{Enter}020189{Enter}190{Enter}"
       "050189{Enter}170{Enter}Y{Enter}",
       "CANNOT READ FILE JOHN: INPUT/OUTPUT ERROR.\n"},
      {"{Down}{Enter}JOHN{Enter}{Enter}2400{Enter}Y{Enter}",
       "CANNOT READ FILE JOHN: INPUT/OUTPUT ERROR.\n"},
  };
  for (const Case& c : cases) {
    int hits = 0;
    test::RunAtEveryPoint(Scenario(c.keys, [&] { PutDieter(kTwoDaysPlan, kManLog); }),
                          FaultMode::EioOnce, [&](const FaultOutcome& out) {
                            if (out.target != plan || (out.call != "open" && out.call != "read"))
                              return;
                            ++hits;
                            EXPECT_EQ(MessageOf(out), c.notice) << out.call << " " << c.keys;
                            EXPECT_EQ(folder.Read("JOHN"), kTwoDaysPlan);
                            EXPECT_EQ(folder.Read("JOHN.LOG"), kManLog);
                          });
    EXPECT_GT(hits, 0) << c.keys;
  }
}

// A failed fsync of the folder after the plan's rename is reported: the save may not last. After
// the backup's rename it is not: the plan's save syncs the same folder again.
TEST_F(DietWriterFaults, UnconfirmedRenameIsReported) {
  std::vector<std::string> notices;
  test::RunAtEveryPoint(Scenario("{Down}{Enter}JOHN{Enter}{Enter}2400{Enter}Y{Enter}",
                                 [&] { PutDieter(kTwoDaysPlan, kManLog); }),
                        FaultMode::EioOnce, [&](const FaultOutcome& out) {
                          if (out.call != "fsync" || out.target != folder.path().string()) return;
                          notices.push_back(MessageOf(out));
                          EXPECT_NE(folder.Read("JOHN"), kTwoDaysPlan);  // saved either way
                        });
  EXPECT_EQ(notices, (std::vector<std::string>{
                         "", "FILE JOHN WAS SAVED, BUT THE DISK DID NOT CONFIRM IT.\n"}));
}

}  // namespace
}  // namespace fl
