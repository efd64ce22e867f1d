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

std::vector<Step> Script() {
  const std::string down = Key("kcud1", "\x1bOB"), up = Key("kcuu1", "\x1bOA");
  const std::string enter = "\r", esc = "\x1b", backspace = Key("kbs", "\x7f");
  std::vector<Step> steps{
      {"title -> main menu", Action::kKeys, enter},
      {"main menu Down", Action::kKeys, down},
      {"main menu Down", Action::kKeys, down},
      {"main menu Up", Action::kKeys, up},
      {"", Action::kKeys, down},
      {"main menu -> diet manager", Action::kKeys, enter},
      {"diet menu Down", Action::kKeys, down},
      {"", Action::kKeys, up},
      {"diet menu -> name field", Action::kKeys, enter},
      {"name field: J", Action::kKeys, "J"},
      {"name field: O", Action::kKeys, "O"},
      {"name field: Backspace", Action::kKeys, backspace},
      {"", Action::kKeys, "O"},
  };
  // The rest of a registration, key by key, counted in the totals.
  for (char c : std::string("HN\rM\r35\r70\rM\r010189\r180\r040189\r165\rY\r"))
    steps.push_back({"", Action::kKeys, std::string(1, c)});
  steps.push_back({"diet menu Up (to LIST LOG)", Action::kKeys, up});
  steps.push_back({"diet menu -> log name", Action::kKeys, enter});
  for (char c : std::string("JOHN")) steps.push_back({"", Action::kKeys, std::string(1, c)});
  steps.push_back({"name -> log page", Action::kKeys, enter});
  steps.push_back({"log page -> diet menu", Action::kKeys, enter});
  steps.push_back({"SIGWINCH, same size", Action::kSameSizeWinch, ""});
  steps.push_back({"resize to 100x30", Action::kResize, "", 30, 100});
  steps.push_back({"resize to 80x25", Action::kResize, "", 25, 80});
  steps.push_back({"diet menu -> main menu (Esc)", Action::kKeys, esc});
  return steps;
}

void RunTerm(const std::string& program, const fs::path& data, const std::string& term) {
  const bench::TermStrings strings = bench::TermStrings::Load(term);
  const fs::path folder = fs::temp_directory_path() / ("fl-pty-" + std::to_string(getpid()));
  fs::create_directories(folder);
  for (const char* name : {"FLFOOD.DAT", "FL.HDR"})
    fs::copy_file(data / name, folder / name, fs::copy_options::overwrite_existing);

  Session session(program, folder, term);
  bench::EmulatedScreen screen(25, 80);
  bench::MinimalFrames minimal(strings);
  const bench::EmulatedScreen blank(25, 80);

  std::string startup;
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (screen.Text().find("PC FOODLEDGER") == std::string::npos && Clock::now() < deadline) {
    const std::string more = session.Collect(200, 200);
    startup += more;
    screen.Feed(more);
  }
  screen.Feed(session.Collect(100, 100));
  const double startupMs = session.MillisecondsToLastOutput();
  const size_t startupMinimal = minimal.Frame(blank, screen, false);

  std::vector<Row> rows;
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
    const std::string out = session.Collect(step.action == Action::kKeys ? 1000 : 300, 60);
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
    if (!step.label.empty()) rows.push_back(row);
    if (std::getenv("FL_BENCH_DUMP") != nullptr && !step.label.empty())
      std::printf("%s: %s\n", step.label.c_str(), Visible(out).c_str());
  }

  const long wakeUps = WakeUps(session.pid());
  const long syscalls = Writes(session.pid()) + ProcField(session.pid(), "io", "syscr");
  std::this_thread::sleep_for(std::chrono::seconds(3));
  const long idleWakeUps = WakeUps(session.pid()) - wakeUps;
  const long idleSyscalls =
      Writes(session.pid()) + ProcField(session.pid(), "io", "syscr") - syscalls;

  session.Send(Key("kcuu1", "\x1bOA"));
  session.Collect(1000, 60);
  session.Send("\r");
  session.Collect(1000, 100);
  const long peakKb = session.WaitPeakKb();
  fs::remove_all(folder);

  std::printf("\nTERM=%s\n", term.c_str());
  std::printf("  start-up to the title screen: %.1f ms, %zu bytes (fewest %zu)\n", startupMs,
              startup.size(), startupMinimal);
  std::printf("  peak memory: %.1f MB\n", peakKb / 1024.0);
  std::printf("  idle 3 s at the main menu: %ld wake-ups, %ld read/write calls\n", idleWakeUps,
              idleSyscalls);
  std::printf("  %-30s %8s %8s %6s %7s\n", "key", "bytes", "fewest", "ratio", "writes");
  rows.push_back(total);
  for (const Row& row : rows) {
    char ratio[16] = "-";
    if (row.minimal > 0)
      std::snprintf(ratio, sizeof ratio, "%.2f", double(row.bytes) / row.minimal);
    std::printf("  %-30s %8zu %8zu %6s %7ld\n", row.label.c_str(), row.bytes, row.minimal, ratio,
                row.writes);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: terminal_pty PROGRAM DATA-FOLDER\n");
    return 2;
  }
  for (const char* term : {"xterm-256color", "tmux-256color"}) RunTerm(argv[1], argv[2], term);
  return 0;
}
