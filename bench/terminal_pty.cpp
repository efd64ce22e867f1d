// terminal_pty PROGRAM DATA: runs the built program on a pseudo-terminal with the shipped food
// files, for xterm-256color and tmux-256color, and prints what a user's terminal receives: the
// start-up time to the title screen, the peak memory, the bytes and write() calls per key beside
// the fewest bytes that make the same change, and the wake-ups while it waits for a key.
// Figures only: nothing here passes or fails.
#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "minimal_frames.h"
#include "terminal_screen.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// One field of /proc/PID/FILE ("syscw: 12" or "voluntary_ctxt_switches:\t3").
long ProcField(pid_t pid, const char* file, const std::string& name) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(name + ":", 0) == 0) return std::atol(line.c_str() + name.size() + 1);
  }
  return -1;
}

long Writes(pid_t pid) {
  return ProcField(pid, "io", "syscw");
}
long WakeUps(pid_t pid) {
  return ProcField(pid, "status", "voluntary_ctxt_switches") +
         ProcField(pid, "status", "nonvoluntary_ctxt_switches");
}

std::string Key(const char* capability, const char* fallback) {
  const char* s = tigetstr(capability);
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return fallback;
  return s;
}

// Output bytes with the escapes and controls made readable, for FL_BENCH_DUMP=1.
std::string Visible(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c == 27) {
      out += "\\e";
    } else if (c < 32) {
      out += "^" + std::string(1, char(c + 64));
    } else {
      out += char(c);
    }
  }
  return out;
}

// How long the output must stay quiet before a step's frame counts as complete: well above the
// escape delay (25 ms, 100 ms over ssh) and a loaded machine's scheduling delays.
constexpr int kQuietMs = 250;

enum class Action { kKeys, kResize, kSameSizeWinch };

struct Step {
  std::string label;  // empty: counted in the totals, not shown on its own
  Action action = Action::kKeys;
  std::string keys;
  int rows = 25, cols = 80;
};

struct Row {
  std::string label;
  size_t bytes = 0, minimal = 0;
  long writes = 0;
};

class Session {
 public:
  Session(const std::string& program, const fs::path& folder, const std::string& term) {
    winsize size{25, 80, 0, 0};
    start_ = Clock::now();
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      if (chdir(folder.c_str()) != 0) _exit(127);
      setenv("TERM", term.c_str(), 1);
      setenv("LANG", "C.UTF-8", 1);
      execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~Session() {
    if (pid_ > 0) kill(pid_, SIGKILL), waitpid(pid_, nullptr, 0);
    if (master_ >= 0) close(master_);
  }

  pid_t pid() const { return pid_; }
  int master() const { return master_; }

  // Reads until the output has been quiet for `quiet` (after waiting up to `first` for any).
  std::string Collect(int firstMs, int quietMs) {
    std::string out;
    int wait = firstMs;
    for (;;) {
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, wait) <= 0) break;
      char buffer[65536];
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      out.append(buffer, size_t(n));
      last_ = Clock::now();
      wait = quietMs;
    }
    return out;
  }
  double MillisecondsToLastOutput() const {
    return std::chrono::duration<double, std::milli>(last_ - start_).count();
  }
  void Send(const std::string& keys) {
    if (write(master_, keys.data(), keys.size()) < 0) std::perror("write");
  }
  // Peak resident memory in kB, once the program has ended.
  long WaitPeakKb() {
    rusage usage{};
    int status = 0;
    if (wait4(pid_, &status, 0, &usage) != pid_) return -1;
    pid_ = -1;
    return usage.ru_maxrss;
  }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  Clock::time_point start_, last_;
};

// Adds one step per character of `typed`, counted in the totals, not shown on their own.
void Type(std::vector<Step>& steps, const std::string& typed) {
  for (char c : typed) steps.push_back({"", Action::kKeys, std::string(1, c)});
}

// Every screen of the program: the main menu, food analysis (category menu, food list with PgDn,
// End and a letter, the acceptance screen, the planning screen and its edit mode, the save
// question), the supplement foods (operation menu, list and entry form), the diet manager
// (registration, log), window changes.
std::vector<Step> Script() {
  const std::string down = Key("kcud1", "\x1bOB"), up = Key("kcuu1", "\x1bOA");
  const std::string pgdn = Key("knp", "\x1b[6~"), end = Key("kend", "\x1bOF");
  const std::string enter = "\r", esc = "\x1b", backspace = Key("kbs", "\x7f");
  std::vector<Step> steps{
      {"title -> main menu", Action::kKeys, enter},
      {"main menu Down", Action::kKeys, down},
      {"main menu Down", Action::kKeys, down},
      {"main menu Up", Action::kKeys, up},
      {"", Action::kKeys, up},
      {"main menu -> category menu", Action::kKeys, enter},
      {"category menu Down", Action::kKeys, down},
      {"category -> food list", Action::kKeys, enter},
      {"food list Down", Action::kKeys, down},
      {"food list PgDn", Action::kKeys, pgdn},
      {"food list End", Action::kKeys, end},
      {"food list letter C", Action::kKeys, "C"},
      {"food list -> acceptance", Action::kKeys, enter},
  };
  Type(steps, "cup");
  steps.push_back({"measure -> amount", Action::kKeys, enter});
  Type(steps, "1");
  steps.push_back({"amount -> composition", Action::kKeys, enter});
  Type(steps, "Y");
  steps.push_back({"acceptance -> planning screen", Action::kKeys, enter});
  Type(steps, "N");
  steps.push_back({"more food N -> edit menu?", Action::kKeys, enter});
  Type(steps, "Y");
  steps.push_back({"planning -> edit mode", Action::kKeys, enter});
  steps.push_back({"edit mode T (totals)", Action::kKeys, "T"});
  steps.push_back({"edit mode T (single)", Action::kKeys, "T"});
  Type(steps, "E");
  steps.push_back({"edit mode E -> more food?", Action::kKeys, enter});
  Type(steps, "N");
  steps.push_back({"", Action::kKeys, enter});
  Type(steps, "N");
  steps.push_back({"save N -> main menu", Action::kKeys, enter});
  steps.push_back({"", Action::kKeys, down});
  steps.push_back({"main menu -> supplement menu", Action::kKeys, enter});
  steps.push_back({"supplement menu Down", Action::kKeys, down});
  steps.push_back({"", Action::kKeys, up});
  steps.push_back({"APPEND -> list and entry form", Action::kKeys, enter});
  Type(steps, "TEST FOOD");
  steps.push_back({"entry form: name Enter", Action::kKeys, enter});
  for (int field = 0; field < 17; ++field) {
    Type(steps, field == 0 ? "4" : field == 1 ? "100" : "1");
    steps.push_back({"", Action::kKeys, enter});
  }
  Type(steps, "Y");
  steps.push_back({"entry form accepted", Action::kKeys, enter});
  steps.push_back({"supplement menu -> main (Esc)", Action::kKeys, esc});
  steps.push_back({"", Action::kKeys, down});
  steps.push_back({"", Action::kKeys, down});
  steps.push_back({"main menu -> diet manager", Action::kKeys, enter});
  steps.push_back({"diet menu Down", Action::kKeys, down});
  steps.push_back({"", Action::kKeys, up});
  steps.push_back({"diet menu -> name field", Action::kKeys, enter});
  steps.push_back({"name field: J", Action::kKeys, "J"});
  steps.push_back({"name field: O", Action::kKeys, "O"});
  steps.push_back({"name field: Backspace", Action::kKeys, backspace});
  Type(steps, "OHN");
  steps.push_back({"name -> registration form", Action::kKeys, enter});
  // The rest of a registration, key by key, counted in the totals.
  Type(steps, "M\r35\r70\rM\r010189\r180\r040189\r165\r");
  steps.push_back({"registration accepted (Y)", Action::kKeys, "Y"});
  steps.push_back({"registration -> diet menu", Action::kKeys, enter});
  steps.push_back({"diet menu Up (to LIST LOG)", Action::kKeys, up});
  steps.push_back({"diet menu -> log name", Action::kKeys, enter});
  Type(steps, "JOHN");
  steps.push_back({"name -> log page", Action::kKeys, enter});
  steps.push_back({"log page -> diet menu", Action::kKeys, enter});
  steps.push_back({"SIGWINCH, same size", Action::kSameSizeWinch, ""});
  steps.push_back({"resize to 100x30", Action::kResize, "", 30, 100});
  steps.push_back({"resize to 80x25", Action::kResize, "", 25, 80});
  steps.push_back({"diet menu -> main menu (Esc)", Action::kKeys, esc});
  return steps;
}

// The figures of one run of the script on one terminal.
struct Run {
  double startupMs = 0;
  size_t startupBytes = 0, startupMinimal = 0;
  long peakKb = 0, idleWakeUps = 0, idleSyscalls = 0;
  std::vector<Row> rows;  // the labelled steps, then the total of all keys
};

Run RunTerm(const std::string& program, const fs::path& data, const std::string& term) {
  const bench::TermStrings strings = bench::TermStrings::Load(term);
  const fs::path folder = fs::temp_directory_path() / ("fl-pty-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const char* name : {"FLFOOD.DAT", "FL.HDR"})
    fs::copy_file(data / name, folder / name, fs::copy_options::overwrite_existing);

  Session session(program, folder, term);
  bench::EmulatedScreen screen(25, 80);
  bench::MinimalFrames minimal(strings);
  const bench::EmulatedScreen blank(25, 80);

  Run run;
  std::string startup;
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (screen.Text().find("PC FOODLEDGER") == std::string::npos && Clock::now() < deadline) {
    const std::string more = session.Collect(200, 200);
    startup += more;
    screen.Feed(more);
  }
  const std::string rest = session.Collect(100, kQuietMs);
  startup += rest;
  screen.Feed(rest);
  run.startupMs = session.MillisecondsToLastOutput();
  run.startupBytes = startup.size();
  run.startupMinimal = minimal.Frame(blank, screen, false);

  Row total{"all keys of the script"};
  for (const Step& step : Script()) {
    const bench::EmulatedScreen before = screen;
    const long writes = Writes(session.pid());
    if (step.action == Action::kKeys) session.Send(step.keys);
    if (step.action == Action::kSameSizeWinch) kill(session.pid(), SIGWINCH);
    if (step.action == Action::kResize) {
      winsize size{static_cast<unsigned short>(step.rows), static_cast<unsigned short>(step.cols),
                   0, 0};
      ioctl(session.master(), TIOCSWINSZ, &size);
      screen.Resize(step.rows, step.cols);
    }
    const std::string out = session.Collect(step.action == Action::kKeys ? 1000 : 300, kQuietMs);
    screen.Feed(out);
    Row row{step.label, out.size(), 0, Writes(session.pid()) - writes};
    // A resize is measured against drawing the whole screen afresh.
    row.minimal = step.action == Action::kResize
                      ? minimal.Frame(bench::EmulatedScreen(step.rows, step.cols), screen, false)
                      : minimal.Frame(before, screen);
    if (step.action == Action::kKeys) {
      total.bytes += row.bytes;
      total.minimal += row.minimal;
      total.writes += row.writes;
    }
    if (!step.label.empty()) run.rows.push_back(row);
    if (std::getenv("FL_BENCH_DUMP") != nullptr && !step.label.empty())
      std::printf("%s: %s\n", step.label.c_str(), Visible(out).c_str());
  }
  run.rows.push_back(total);

  const long wakeUps = WakeUps(session.pid());
  const long syscalls = Writes(session.pid()) + ProcField(session.pid(), "io", "syscr");
  std::this_thread::sleep_for(std::chrono::seconds(3));
  run.idleWakeUps = WakeUps(session.pid()) - wakeUps;
  run.idleSyscalls = Writes(session.pid()) + ProcField(session.pid(), "io", "syscr") - syscalls;

  session.Send(Key("kcuu1", "\x1bOA"));
  session.Collect(1000, kQuietMs);
  session.Send("\r");
  session.Collect(1000, kQuietMs);
  run.peakKb = session.WaitPeakKb();
  fs::remove_all(folder);
  return run;
}

template <typename T>
T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Each figure is the median of the runs: a loaded machine may split or delay one run's frames.
void Report(const std::string& term, const std::vector<Run>& runs) {
  auto median = [&runs](auto field) {
    std::vector<decltype(field(runs[0]))> values;
    for (const Run& run : runs) values.push_back(field(run));
    return Median(values);
  };
  std::printf("\nTERM=%s (median of %zu runs)\n", term.c_str(), runs.size());
  std::printf("  start-up to the title screen: %.1f ms, %zu bytes (fewest %zu)\n",
              median([](const Run& r) { return r.startupMs; }),
              median([](const Run& r) { return r.startupBytes; }),
              median([](const Run& r) { return r.startupMinimal; }));
  std::printf("  peak memory: %.1f MB\n", median([](const Run& r) { return r.peakKb; }) / 1024.0);
  std::printf("  idle 3 s at the main menu: %ld wake-ups, %ld read/write calls\n",
              median([](const Run& r) { return r.idleWakeUps; }),
              median([](const Run& r) { return r.idleSyscalls; }));
  std::printf("  %-33s %8s %8s %6s %7s\n", "key", "bytes", "fewest", "ratio", "writes");
  for (size_t i = 0; i < runs[0].rows.size(); ++i) {
    const size_t bytes = median([i](const Run& r) { return r.rows[i].bytes; });
    const size_t fewest = median([i](const Run& r) { return r.rows[i].minimal; });
    const long writes = median([i](const Run& r) { return r.rows[i].writes; });
    char ratio[16] = "-";
    if (fewest > 0) std::snprintf(ratio, sizeof ratio, "%.2f", double(bytes) / fewest);
    std::printf("  %-33s %8zu %8zu %6s %7ld\n", runs[0].rows[i].label.c_str(), bytes, fewest, ratio,
                writes);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: terminal_pty PROGRAM DATA-FOLDER\n");
    return 2;
  }
  const char* chosen = std::getenv("FL_BENCH_RUNS");
  const int runs = chosen != nullptr && std::atoi(chosen) > 0 ? std::atoi(chosen) : 3;
  for (const char* term : {"xterm-256color", "tmux-256color"}) {
    std::vector<Run> results;
    for (int i = 0; i < runs; ++i) results.push_back(RunTerm(argv[1], argv[2], term));
    Report(term, results);
  }
  return 0;
}
