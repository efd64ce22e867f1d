// The built program in a real terminal (tmux): what only a terminal shows, namely the keys as a
// terminal sends them, the colours and box characters, and the terminal modes left behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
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
  std::unique_ptr<TmuxPane> Start(const std::string& term, const std::string& redirect = "") {
    const std::string command = "cd " + ShellQuote(folder_.path().string()) +
                                " && env TERM=" + term + " LANG=C.UTF-8 ./run.sh " +
                                ShellQuote(kProgram.string()) + " " + redirect;
    return std::make_unique<TmuxPane>((folder_ / "tmux.socket").string(), command);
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

// Highlighted means written on a white background (SGR 47) right before the item's text.
bool Highlighted(const std::string& captured, const std::string& item) {
  return ColoursBefore(captured, item).find(" 47 ") != std::string::npos;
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
                                         SignalCase{"Crash", SIGSEGV}),
                         [](const auto& info) { return info.param.name; });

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
