// The built program in a real terminal (tmux): what only a terminal shows, namely the keys as a
// terminal sends them, the colours and box characters, and the terminal modes left behind.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "support/temp_folder.h"
#include "terminal/tmux_pane.h"

namespace fl::test {
namespace {

namespace fs = std::filesystem;

const fs::path kProgram = fs::path(FL_BINARY_DIR) / "foodledger";
const fs::path kData = fs::path(FL_SOURCE_DIR) / "data";

// Runs the program as `program` in the pane's shell. The inner shell records its pid and becomes
// the program, so a signal reaches the program itself. Afterwards the status and `stty -a` of the
// same terminal are recorded (each file appears complete), and cat keeps the pane open to be read.
constexpr char kRunScript[] = R"(#!/bin/sh
sh -c 'echo $$ > pid.tmp && mv pid.tmp pid && exec "$0"' "$1" 2> stderr
echo $? > status.tmp && mv status.tmp status
stty -a > stty.tmp 2>&1; mv stty.tmp stty
exec cat
)";

class TerminalEndToEndTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kProgram)) GTEST_SKIP() << "no program built at " << kProgram;
    if (!fs::exists(kData / "FL.HDR") || !fs::exists(kData / "FLFOOD.DAT")) {
      GTEST_SKIP() << "no food files in " << kData;
    }
    if (RunShell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
    fs::copy_file(kData / "FL.HDR", folder_ / "FL.HDR");
    fs::copy_file(kData / "FLFOOD.DAT", folder_ / "FLFOOD.DAT");
    folder_.Write("run.sh", kRunScript);
    fs::permissions(folder_ / "run.sh", fs::perms::owner_exec, fs::perm_options::add);
  }

  // `redirect` is appended to the program's command line (e.g. "</dev/null").
  std::unique_ptr<TmuxPane> Start(const std::string& term, const std::string& redirect = "",
                                  const std::string& lang = "C.UTF-8", int cols = 80,
                                  int rows = 25) {
    const std::string command = "cd " + ShellQuote(folder_.path().string()) +
                                " && env TERM=" + term + " LANG=" + lang + " ./run.sh " +
                                ShellQuote(kProgram.string()) + " " + redirect;
    return std::make_unique<TmuxPane>((folder_ / "tmux.socket").string(), command, cols, rows);
  }

  pid_t ProgramPid() {
    EXPECT_TRUE(PollUntil([&] { return folder_.Exists("pid"); }));
    return std::stoi(folder_.Read("pid"));
  }
  bool Running() { return !folder_.Exists("status"); }

  // From the title screen to the diet manager's name field.
  void OpenRegistration(TmuxPane& pane) {
    ASSERT_TRUE(pane.WaitForText("Press Enter to Continue")) << pane.Capture();
    pane.SendKeys("Enter");
    ASSERT_TRUE(pane.WaitForText("EXIT")) << pane.Capture();
    pane.SendKeys("Down Down Enter");
    ASSERT_TRUE(pane.WaitForText("LIST LOG")) << pane.Capture();
    pane.SendKeys("Enter");
    ASSERT_TRUE(pane.WaitForText("REGISTER NAME:")) << pane.Capture();
  }

  bool WaitForEnd() {
    return PollUntil([&] { return folder_.Exists("stty"); });
  }
  std::string Status() {
    std::string status = folder_.Read("status");
    while (!status.empty() && status.back() == '\n') status.pop_back();
    return status;
  }

  // The terminal is fit for the shell again: line editing, echo, CR read as a line end, and the
  // cursor visible.
  void ExpectSaneTerminal(TmuxPane& pane) {
    const std::string modes = " " + folder_.Read("stty") + " ";
    for (const char* mode : {" icanon ", " echo ", " icrnl "}) {
      EXPECT_NE(modes.find(mode), std::string::npos) << mode << " missing in\n" << modes;
    }
    EXPECT_EQ(pane.Display("#{cursor_flag}"), "1") << "cursor hidden";
  }

  TempFolder folder_;
};

// The parameters of the run of escape sequences (SGR) written right before `item`.
std::string ColoursBefore(const std::string& captured, const std::string& item) {
  const size_t at = captured.find(item);
  if (at == std::string::npos) return {};
  size_t start = at;
  while (start > 0 && captured[start - 1] == 'm') {
    const size_t escape = captured.rfind("\x1b[", start - 1);
    if (escape == std::string::npos) break;
    start = escape;
  }
  std::string parameters;
  for (char c : captured.substr(start, at - start)) {
    if (std::isdigit(static_cast<unsigned char>(c))) parameters += c;
    if (c == ';' || c == 'm') parameters += ' ';
  }
  return " " + parameters;
}

// Highlighted means written on a white background right before the item's text: SGR 47, or
// reverse video (SGR 7) of the normal colours, whose foreground is white.
bool Highlighted(const std::string& captured, const std::string& item) {
  const std::string colours = ColoursBefore(captured, item);
  return colours.find(" 47 ") != std::string::npos || colours.find(" 7 ") != std::string::npos;
}

bool OnlyHighlighted(const std::string& captured, const std::string& item) {
  for (const char* other : {"FOOD ANALYSIS", "SUPPLEMENT FOOD", "DIETING", "EXIT"}) {
    if (Highlighted(captured, other) != (item == other)) return false;
  }
  return true;
}

bool Blank(const std::string& text) {
  return text.find_first_not_of(" \n") == std::string::npos;
}

TEST_F(TerminalEndToEndTest, TitleMainMenuArrowsAndExit) {
  std::unique_ptr<TmuxPane> pane = Start("tmux-256color");
  ASSERT_TRUE(pane->WaitForText("PC FOODLEDGER")) << pane->Capture();
  pane->SendKeys("Enter");
  ASSERT_TRUE(pane->WaitForText("EXIT")) << pane->Capture();
  const std::string menu = pane->Capture();
  for (const char* box : {"╔", "═", "║", "╝"}) EXPECT_NE(menu.find(box), std::string::npos) << box;
  EXPECT_TRUE(pane->WaitForColours([](const std::string& s) {
    return OnlyHighlighted(s, "FOOD ANALYSIS");
  })) << pane->Capture(true);

  pane->SendKeys("Down");
  EXPECT_TRUE(pane->WaitForColours([](const std::string& s) {
    return OnlyHighlighted(s, "SUPPLEMENT FOOD");
  })) << pane->Capture(true);
  pane->SendKeys("Up");
  EXPECT_TRUE(pane->WaitForColours([](const std::string& s) {
    return OnlyHighlighted(s, "FOOD ANALYSIS");
  })) << pane->Capture(true);
  pane->SendKeys("Up");  // above item 1: round to item 4
  EXPECT_TRUE(pane->WaitForColours([](const std::string& s) { return OnlyHighlighted(s, "EXIT"); }))
      << pane->Capture(true);

  pane->SendKeys("Enter");
  ASSERT_TRUE(WaitForEnd()) << pane->Capture();
  EXPECT_EQ(Status(), "0");
  ExpectSaneTerminal(*pane);
  EXPECT_TRUE(Blank(pane->Capture())) << "the program's last screen is cleared:\n"
                                      << pane->Capture();
}

struct SignalCase {
  std::string name;
  int signal;
  friend void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }
};

class SignalEndTest : public TerminalEndToEndTest,
                      public testing::WithParamInterface<SignalCase> {};

// Asked to end (SIGTERM) or crashing (SIGSEGV): either way the shell gets a sane terminal back.
TEST_P(SignalEndTest, LeavesASaneTerminal) {
  std::unique_ptr<TmuxPane> pane = Start("tmux-256color");
  ASSERT_TRUE(pane->WaitForText("PC FOODLEDGER")) << pane->Capture();
  ASSERT_TRUE(PollUntil([&] { return folder_.Exists("pid"); }));
  const pid_t program = std::stoi(folder_.Read("pid"));
  ASSERT_EQ(kill(program, GetParam().signal), 0);
  ASSERT_TRUE(WaitForEnd()) << pane->Capture();
  EXPECT_EQ(Status(), std::to_string(128 + GetParam().signal));
  ExpectSaneTerminal(*pane);
  EXPECT_EQ(pane->Display("#{alternate_on}"), "0") << "still in the alternate screen";
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalEndTest,
                         testing::Values(SignalCase{"Terminate", SIGTERM},
                                         SignalCase{"Quit", SIGQUIT}, SignalCase{"User1", SIGUSR1},
                                         SignalCase{"Crash", SIGSEGV}),
                         [](const auto& info) { return info.param.name; });

class LocaleTest : public TerminalEndToEndTest, public testing::WithParamInterface<std::string> {};

// Characters beyond ASCII, stray bytes of another encoding, a cut-off UTF-8 sequence and Alt
// chords are keys no screen knows: ignored, and the keys after them work.
TEST_P(LocaleTest, ForeignKeysAndAltChordsAreIgnored) {
  std::unique_ptr<TmuxPane> pane = Start("tmux-256color", "", GetParam());
  OpenRegistration(*pane);
  pane->SendText("J\u00e9\u00fc\U0001F600");
  pane->SendBytes("e9");
  pane->SendKeys("Down");
  pane->SendBytes("e2 82");
  pane->SendKeys("M-7 M-x");
  pane->SendText("O");
  ASSERT_TRUE(pane->WaitForText("REGISTER NAME: JO")) << pane->Capture();
  pane->SendKeys("Enter");
  EXPECT_TRUE(pane->WaitForText("SEX (M/F):")) << pane->Capture();
  EXPECT_TRUE(Running());
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleTest, testing::Values("C", "C.UTF-8"),
                         [](const auto& info) { return info.param == "C" ? "C" : "Utf8"; });

// 80x24 is enough: no screen writes row 25.
TEST_F(TerminalEndToEndTest, RegistrationInAnEightyByTwentyFourWindow) {
  std::unique_ptr<TmuxPane> pane = Start("tmux-256color", "", "C.UTF-8", 80, 24);
  OpenRegistration(*pane);
  pane->SendKeys("J O H N Enter M Enter 3 5 Enter 7 0 Enter M Enter 0 1 0 1 8 9 Enter 1 8 0 Enter");
  pane->SendKeys("0 4 0 1 8 9 Enter 1 6 5 Enter");
  ASSERT_TRUE(pane->WaitForText("ACCEPT DATA (Y/N)?")) << pane->Capture();
  EXPECT_NE(pane->Capture().find("FOR DESIRED CHANGE: 2652"), std::string::npos) << pane->Capture();
  pane->SendKeys("Y Enter");
  ASSERT_TRUE(pane->WaitForText("LIST LOG")) << pane->Capture();
  EXPECT_TRUE(PollUntil([&] { return folder_.Exists("JOHN.LOG"); }));
  EXPECT_EQ(pane->Capture().find("Please make"), std::string::npos);
}

// Text written over the screen by another program stays until Ctrl-L, which draws the whole
// screen again from the model; the numeric keypad, in application mode, types its digits.
TEST_F(TerminalEndToEndTest, CtrlLRepaintsAndTheKeypadTypesDigits) {
  std::unique_ptr<TmuxPane> pane = Start("tmux-256color");
  OpenRegistration(*pane);
  std::ofstream(pane->Display("#{pane_tty}")) << "\x1b[12;1HA WALL MESSAGE FROM ROOT" << std::flush;
  ASSERT_TRUE(pane->WaitForText("A WALL MESSAGE FROM ROOT")) << pane->Capture();
  pane->SendKeys("C-l");
  EXPECT_TRUE(PollUntil([&] {
    return pane->Capture().find("A WALL MESSAGE") == std::string::npos;
  })) << pane->Capture();
  EXPECT_NE(pane->Capture().find("REGISTER NAME:"), std::string::npos) << pane->Capture();
  pane->SendKeys("J O H N Enter M Enter KP3 KP5");
  EXPECT_TRUE(PollUntil([&] {
    const std::string screen = pane->Capture();
    return screen.find("35") != std::string::npos;
  })) << pane->Capture();
  pane->SendKeys("KPEnter");
  EXPECT_TRUE(Running());
}

// How many read system calls the program has made.
long Reads(pid_t pid) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  std::string name;
  long value = 0;
  while (io >> name >> value) {
    if (name == "syscr:") return value;
  }
  return -1;
}

// A key typed while the window is too small would act on a screen the user cannot see.
TEST_F(TerminalEndToEndTest, KeysDuringTheSizeNoticeAreDiscarded) {
  std::unique_ptr<TmuxPane> pane = Start("tmux-256color", "", "C.UTF-8", 80, 20);
  ASSERT_TRUE(pane->WaitForText("Please make this window at least 80 columns by 24 rows."))
      << pane->Capture();
  const pid_t program = ProgramPid();
  const long reads = Reads(program);
  pane->SendKeys("Enter");
  ASSERT_TRUE(PollUntil([&] { return Reads(program) > reads; }));  // the key was read
  pane->Resize(80, 25);
  ASSERT_TRUE(pane->WaitForText("Press Enter to Continue")) << pane->Capture();
  pane->SendKeys("Enter");
  EXPECT_TRUE(pane->WaitForText("EXIT")) << pane->Capture();
}

// A line of /proc/PID/status ("State:", "ShdPnd:") without its name.
std::string ProcStatus(pid_t pid, const std::string& name) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(name, 0) == 0) return line.substr(name.size());
  }
  return {};
}

// The signal was taken and handled: no longer pending, and the program waits for a key again.
bool SignalHandled(pid_t pid, int signal) {
  const unsigned long bit = 1UL << (signal - 1);
  for (const char* pending : {"ShdPnd:", "SigPnd:"}) {
    if (std::stoul(ProcStatus(pid, pending), nullptr, 16) & bit) return false;
  }
  return ProcStatus(pid, "State:").find('S') != std::string::npos;
}

// Everything the program wrote that has arrived within `quiet`.
std::string Drain(int master, int quietMs) {
  std::string out;
  char buffer[4096];
  for (pollfd p{master, POLLIN, 0}; poll(&p, 1, quietMs) > 0;) {
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    out.append(buffer, size_t(n));
  }
  return out;
}

// A SIGWINCH that does not change the size writes nothing; a real resize redraws.
TEST_F(TerminalEndToEndTest, SameSizeWindowChangeWritesNothing) {
  winsize size{25, 80, 0, 0};
  int master = -1;
  const pid_t program = forkpty(&master, nullptr, nullptr, &size);
  ASSERT_GE(program, 0);
  if (program == 0) {
    if (chdir(folder_.path().c_str()) != 0) _exit(127);
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    execl(kProgram.c_str(), kProgram.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string shown;
  ASSERT_TRUE(PollUntil([&] {
    shown += Drain(master, 50);
    return shown.find("Press Enter to Continue") != std::string::npos;
  }));
  Drain(master, 100);
  kill(program, SIGWINCH);
  ASSERT_TRUE(PollUntil([&] { return SignalHandled(program, SIGWINCH); }));
  EXPECT_EQ(Drain(master, 0), "");

  size.ws_col = 81;
  ioctl(master, TIOCSWINSZ, &size);
  EXPECT_TRUE(PollUntil([&] { return Drain(master, 0).find("Press Enter") != std::string::npos; }));
  kill(program, SIGTERM);
  int status = 0;
  waitpid(program, &status, 0);
  close(master);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM) << status;
}

struct RefusalCase {
  std::string name;
  std::string term;
  std::string redirect;
  friend void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }
};

class RefusalTest : public TerminalEndToEndTest, public testing::WithParamInterface<RefusalCase> {};

// Without a terminal it can draw on, the program says why in one line and ends with status 2.
TEST_P(RefusalTest, OneLineOnStandardErrorAndStatusTwo) {
  std::unique_ptr<TmuxPane> pane = Start(GetParam().term, GetParam().redirect);
  ASSERT_TRUE(WaitForEnd()) << pane->Capture();
  EXPECT_EQ(Status(), "2");
  const std::string message = folder_.Read("stderr");
  EXPECT_EQ(message.rfind("foodledger: ", 0), 0u) << message;
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
}

INSTANTIATE_TEST_SUITE_P(Terminals, RefusalTest,
                         testing::Values(RefusalCase{"InputNotATerminal", "tmux-256color",
                                                     "</dev/null"},
                                         RefusalCase{"NoCursorAddressing", "dumb", ""}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace fl::test
