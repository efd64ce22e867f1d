/*
 * Runs a command as a child process once per fault point and turns each run into a FaultOutcome.
 * RunOnce builds the child's environment, adding the shim's settings only when the point is above
 * 0. It then calls the scenario's prepare and forks. ExecChild sends stdout and stderr to files in
 * a separate temporary folder and execs the command. The parent waits, then reads the shim's
 * report and both outputs back. RunAtEveryPoint repeats this for N = 1, 2, ... until the first run
 * in which nothing was injected, and RunWithoutFaults is the single run at point 0.
 */
#include "support/fault_injection.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/temp_folder.h"

namespace fl::test {
namespace {

constexpr unsigned kRunSeconds = 60;

// Returns the whole file as bytes, or an empty string when it cannot be opened, as for the missing
// report of a run at point 0.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The shim's report: "injected N CALL TARGET" and "calls TOTAL" lines.
void ReadReport(const std::filesystem::path& report, FaultOutcome& out) {
  std::istringstream lines(ReadFile(report));
  std::string word;
  // Reads word by word, so the two kinds of line may come in any order; without a report
  // `injected` stays false and `callsCounted` stays 0.
  while (lines >> word) {
    if (word == "injected") {
      out.injected = true;
      long n;
      lines >> n >> out.call;
      // The rest of the line is the target, which can hold a space ("fd 3"); getline keeps the
      // separating blank, which the next line drops.
      std::getline(lines, out.target);
      if (!out.target.empty() && out.target[0] == ' ') out.target.erase(0, 1);
    } else if (word == "calls") {
      lines >> out.callsCounted;
    }
  }
}

// ASan must come first among the loaded libraries unless told otherwise; the shim comes first.
std::string AsanOptionsWithShim() {
  const char* old = std::getenv("ASAN_OPTIONS");
  std::string options = old != nullptr ? old : "";
  // Keeps the existing options and adds one, so "detect_leaks=0" becomes
  // "detect_leaks=0:verify_asan_link_order=0".
  if (!options.empty()) options += ':';
  return options + "verify_asan_link_order=0";
}

// In the child after fork: the environment for the shim, output to files, then exec.
[[noreturn]] void ExecChild(const FaultScenario& s, const std::vector<std::string>& env,
                            const std::filesystem::path& out, const std::filesystem::path& err) {
  // putenv replaces a name already set, so of two entries with the same name the later one in
  // `env` wins.
  for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
  int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Status 126 tells the parent the output files could not be opened; 127 below tells it that exec
  // failed.
  if (o < 0 || e < 0) ::_exit(126);
  ::dup2(o, 1);
  ::dup2(e, 2);
  std::vector<char*> argv;
  for (const std::string& a : s.command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ::alarm(kRunSeconds);  // survives exec: a hanging child ends with SIGALRM
  ::execv(argv[0], argv.data());
  ::_exit(127);
}

FaultOutcome RunOnce(const FaultScenario& s, long point, const char* mode) {
  TempFolder side;  // the report and the child's output live outside the counted folder
  FaultOutcome out;
  out.point = point;
  // The scenario's entries come after these three and can replace them; the shim's entries are
  // pushed last, so they win over both.
  std::vector<std::string> env = {"FL_FAULT_CHILD=1", "FL_FAULT_DIR=" + s.folder.string(),
                                  "ASAN_OPTIONS=" + AsanOptionsWithShim()};
  env.insert(env.end(), s.env.begin(), s.env.end());
  if (point > 0) {
    env.push_back("LD_PRELOAD=" FL_FAULT_SHIM);
    env.push_back("FL_FAULT_AT=" + std::to_string(point));
    env.push_back(std::string("FL_FAULT_MODE=") + mode);
    env.push_back("FL_FAULT_REPORT=" + (side / "report").string());
  }
  // Runs in the parent before each fork, so every point starts from the same old files.
  if (s.prepare) s.prepare();
  pid_t pid = ::fork();
  if (pid == 0) ExecChild(s, env, side / "out", side / "err");
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  out.killed = WIFSIGNALED(status);
  out.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (out.killed && WTERMSIG(status) == SIGALRM)
    ADD_FAILURE() << "the child hung at point " << point;
  ReadReport(side / "report", out);
  out.output = ReadFile(side / "out");
  out.errors = ReadFile(side / "err");
  return out;
}

}  // namespace

const char* FaultModeName(FaultMode mode) {
  switch (mode) {
    case FaultMode::EnospcOnce:
      return "enospc-once";
    case FaultMode::Enospc:
      return "enospc";
    case FaultMode::EioOnce:
      return "eio-once";
    case FaultMode::Eio:
      return "eio";
    case FaultMode::Kill:
      return "kill";
    case FaultMode::Tear:
      return "tear";
  }
  return "";
}

std::vector<FaultOutcome> RunAtEveryPoint(const FaultScenario& scenario, FaultMode mode,
                                          const std::function<void(const FaultOutcome&)>& check,
                                          long limit) {
  std::vector<FaultOutcome> outcomes;
  for (long n = 1; n <= limit; ++n) {
    FaultOutcome out = RunOnce(scenario, n, FaultModeName(mode));
    out.mode = mode;
    // A nonzero exit is expected only when a fault was injected.
    if (!out.killed && out.exitStatus != 0 && !out.injected)
      ADD_FAILURE() << "the child failed without a fault (status " << out.exitStatus
                    << "): " << out.errors;
    check(out);
    outcomes.push_back(out);
    // If the shim counts 5 calls, runs 1 to 5 are injected and run 6 is not, so 6 outcomes come
    // back with the last one included.
    if (!out.injected) return outcomes;
  }
  ADD_FAILURE() << "still injecting after " << limit << " points";
  return outcomes;
}

FaultOutcome RunWithoutFaults(const FaultScenario& scenario) {
  FaultOutcome out = RunOnce(scenario, 0, "");
  if (out.killed || out.exitStatus != 0)
    ADD_FAILURE() << "the child failed without a fault: " << out.errors;
  return out;
}

std::vector<std::string> SelfCommand(const std::string& gtestFilter) {
  return {std::filesystem::read_symlink("/proc/self/exe").string(),
          "--gtest_filter=" + gtestFilter};
}

bool IsFaultChild() {
  return std::getenv("FL_FAULT_CHILD") != nullptr;
}

std::filesystem::path FaultChildFolder() {
  if (const char* data = std::getenv("FL_FAULT_DATA")) return data;
  const char* dir = std::getenv("FL_FAULT_DIR");
  return dir != nullptr ? dir : "";
}

void PrintScreen(const Screen& screen) {
  for (int row = 1; row <= Screen::kRows; ++row) std::printf("%s\n", screen.RowText(row).c_str());
}

std::string FaultTally::Summary(const std::string& writer) const {
  return writer + ": " + std::to_string(runs) + " runs (points x modes), " +
         std::to_string(oldState) + " old, " + std::to_string(newState) + " new";
}

}  // namespace fl::test
