/*
 * Checks three things: that StripPadding removes terminfo padding requests and leaves other text
 * alone, that SignalHandlers records SIGTERM without ending the process, and that an armed crash
 * restore writes its reset bytes before the process dies of the crash signal.
 */
#include "terminal/signals.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

namespace fl {
namespace {

TEST(StripPaddingTest, RemovesOnlyPaddingRequests) {
  struct Row {
    std::string capability;
    std::string written;
  };
  // The "cost $5" and unclosed "$<" rows show that only a complete "$<...>" request is removed.
  for (const Row& row : {
           Row{"\x1b[m\x0f$<2>", "\x1b[m\x0f"},         // vt100-style sgr0
           Row{"\x1b[H\x1b[J$<50*/>", "\x1b[H\x1b[J"},  // proportional, mandatory
           Row{"$<5>\x1b[?25h", "\x1b[?25h"},
           Row{"\x1b[?1049l", "\x1b[?1049l"},
           Row{"cost $5", "cost $5"},
           Row{"\x1b$<unclosed", "\x1b$<unclosed"},
           Row{"", ""},
       }) {
    EXPECT_EQ(StripPadding(row.capability), row.written);
  }
}

TEST(SignalHandlersTest, EndSignalIsRecordedAndDoesNotEndTheProcess) {
  SignalHandlers handlers;
  EXPECT_EQ(SignalHandlers::EndSignal(), 0);
  raise(SIGTERM);
  EXPECT_EQ(SignalHandlers::EndSignal(), SIGTERM);
}

std::string ReadAll(int fd) {
  std::string bytes;
  char buffer[256];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
  return bytes;
}

// A crash must still be a crash (the parent sees the signal), with the reset written first.
TEST(SignalHandlersTest, CrashWritesTheResetThenDiesOfTheSignal) {
  for (int crash : {SIGSEGV, SIGABRT}) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Core dumps are off, so the deliberate crash leaves no core file.
      const rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);
      close(pipeEnds[0]);
      SignalHandlers handlers;
      handlers.ArmCrashRestore(pipeEnds[1], termios{}, "\x1b[m\x1b[?25h");
      raise(crash);
      // This runs only if raise returned, and then the parent's WTERMSIG check fails.
      _exit(0);
    }
    // The parent closes its write end so that ReadAll sees end of file once the child's end closes
    // at its death.
    close(pipeEnds[1]);
    EXPECT_EQ(ReadAll(pipeEnds[0]), "\x1b[m\x1b[?25h");
    close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == crash) << "status " << status;
  }
}

}  // namespace
}  // namespace fl
