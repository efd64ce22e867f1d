#pragma once
// The signals that end the program, and the last-ditch terminal restore on a crash.
//
// SIGINT, SIGTERM and SIGHUP only set a flag. Their handlers are installed without SA_RESTART, so
// the blocked key read returns with EINTR and the key wait sees the flag; the program then unwinds
// and restores the terminal through its normal path. Installed before curses starts, so curses
// leaves these signals to us.
//
// A crash signal (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL) cannot unwind: its handler puts back
// the terminal modes saved at start-up, writes a reset string prepared in advance, and re-raises
// the signal with its default action so the crash is still reported (and dumped) as such.
#include <signal.h>
#include <termios.h>

#include <array>
#include <string>
#include <string_view>

namespace fl {

// Terminal capability strings may carry padding requests ("$<5>") that only tputs understands;
// the crash handler writes with write(2), so they are removed beforehand.
std::string StripPadding(std::string_view capability);

class SignalHandlers {
 public:
  SignalHandlers();   // installs the end-signal handlers
  ~SignalHandlers();  // puts every previous handler back
  SignalHandlers(const SignalHandlers&) = delete;
  SignalHandlers& operator=(const SignalHandlers&) = delete;

  // Installs the crash handlers: on a crash, `saved` is restored on `fd` and `reset` written to it.
  // A reset string too long for the handler's fixed buffer is cut short.
  void ArmCrashRestore(int fd, const termios& saved, std::string_view reset);

  // The end signal caught so far, 0 when none.
  static int EndSignal();

 private:
  static constexpr std::array kEndSignals{SIGINT, SIGTERM, SIGHUP};
  static constexpr std::array kCrashSignals{SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

  std::array<struct sigaction, kEndSignals.size()> oldEnd_{};
  std::array<struct sigaction, kCrashSignals.size()> oldCrash_{};
  bool crashArmed_ = false;
};

}  // namespace fl
