#pragma once
// Drives a writer through every fault point: runs a command in a child process under the
// fault-injecting shim (tests/fault/fault_shim.c, loaded with LD_PRELOAD) with N = 1, 2, ... until
// the command completes without reaching call N, and hands back what happened at each point.
//
// The shim counts the file-system calls the child makes on the files of one folder (open, read,
// write, fsync, rename, unlink, truncate, close ...; see the shim's header) and at call N fails it
// (ENOSPC or EIO, once or from then on), kills the child there, or tears a write in half and kills
// it. Calls outside the folder (the test's own output, libraries) are never counted.
//
// Plugging in another writer's test:
//   1. A child command that performs the operation once in a folder given on its command line and
//      prints what the user would see to stdout (the screen rows). Either a small helper program
//      (as tests/fault/fault_child.cpp for the diet writers), or the test binary itself:
//      FaultPoints::Self("Suite.ChildCase") re-runs it with --gtest_filter, and the child case does
//      its work only when IsFaultChild() (it returns at once in an ordinary run).
//   2. A test that, for each mode in kAllFaultModes, calls RunAtEveryPoint with a `prepare` that
//      puts the old files in the folder, and a `check` that reads the folder and the child's
//      output after each run and asserts: the old or the new state and nothing else; a message
//      that tells the truth; no temporary file left once the files are opened again.
//   3. Print the counts (FaultTally) so the test log shows how many points were covered.
// Each run is limited to 60 seconds (SIGALRM), so a hang fails instead of blocking the suite.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "console/screen.h"

namespace fl::test {

enum class FaultMode { EnospcOnce, Enospc, EioOnce, Eio, Kill, Tear };
inline constexpr FaultMode kAllFaultModes[] = {FaultMode::EnospcOnce, FaultMode::Enospc,
                                               FaultMode::EioOnce,    FaultMode::Eio,
                                               FaultMode::Kill,       FaultMode::Tear};
const char* FaultModeName(FaultMode mode);  // as the shim's FL_FAULT_MODE spells it

// What one run of the child under the shim did.
struct FaultOutcome {
  long point = 0;  // N
  FaultMode mode{};
  bool injected = false;  // false: the child finished before call N (the last run)
  std::string call;       // the call that was hit ("write", "rename" ...)
  std::string target;     // its path, or "fd K"
  bool killed = false;    // ended by a signal (kill, tear, or the 60-second limit)
  int exitStatus = 0;     // when not killed
  long callsCounted = 0;  // the child's total, when it exited normally
  std::string output;     // the child's stdout
  std::string errors;     // its stderr
};

// The command a fault run starts, and the folder whose files count.
struct FaultScenario {
  std::vector<std::string> command;   // argv; command[0] is a path to the program
  std::filesystem::path folder;       // absolute
  std::function<void()> prepare;      // puts the old state in `folder`, before each run
  std::vector<std::string> env = {};  // more NAME=VALUE entries for the child's environment
};

// Runs the scenario at N = 1, 2, ... for one mode; `check` sees every outcome, the last one (not
// injected) included. Stops after `limit` points, failing the test, to catch a runaway writer.
std::vector<FaultOutcome> RunAtEveryPoint(const FaultScenario& scenario, FaultMode mode,
                                          const std::function<void(const FaultOutcome&)>& check,
                                          long limit = 1000);

// Runs the scenario once without the shim (for the expected new state).
FaultOutcome RunWithoutFaults(const FaultScenario& scenario);

// The test binary re-run with only the named test: a child command for step 1 above.
std::vector<std::string> SelfCommand(const std::string& gtestFilter);
// True inside a child started by this driver.
bool IsFaultChild();
// The folder a child works in, for a child started with SelfCommand: FL_FAULT_DATA when the
// scenario's env sets it (a data folder inside the counted one), else FL_FAULT_DIR.
std::filesystem::path FaultChildFolder();
// A child's last screen on its standard output, one line per row, for the parent to read.
void PrintScreen(const Screen& screen);

// Counts for the log line: points × modes, and how many ended in the old and in the new state.
struct FaultTally {
  long runs = 0;
  long oldState = 0;
  long newState = 0;
  std::string Summary(const std::string& writer) const;
};

}  // namespace fl::test
