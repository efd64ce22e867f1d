#pragma once
// The signals that reach the program while it owns the terminal, and the last-ditch terminal
// restore on a crash.
//
// End signals: every signal whose default action ends the process and that can come from outside
// (SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1/2, SIGALRM, SIGPIPE, SIGVTALRM, SIGPROF, SIGXCPU,
// SIGXFSZ, SIGIO, SIGPWR, SIGSTKFLT, the real-time signals) only sets a flag; the program then
// unwinds, restores the terminal through its normal path and ends with status 128 + the signal.
// SIGWINCH, SIGTSTP and SIGCONT set flags too: the key wait resizes, stops and redraws.
//
// While the terminal is owned (BlockUntilWait) all of these stay blocked except inside the key
// wait's ppoll, which unblocks them atomically: a signal can neither slip in between the check
// of the flags and the wait nor interrupt a file write half-way.
//
// A crash signal (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSYS, SIGTRAP) cannot unwind: its
// handler puts back the terminal modes saved at start-up, writes a reset string prepared in
// advance, and re-raises the signal with its default action so the crash is still reported (and
// dumped) as such. SIGKILL and SIGSTOP cannot be caught at all.
#include <signal.h>
#include <termios.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace fl {

// Terminal capability strings may carry padding requests ("$<5>") that only tputs understands;
// the program writes with write(2), so they are removed beforehand.
std::string StripPadding(std::string_view capability);

// The signals handled as a request to end, for this system.
std::vector<int> EndSignals();

class SignalHandlers {
 public:
  SignalHandlers();   // installs the handlers
  ~SignalHandlers();  // puts every previous handler and the signal mask back
  SignalHandlers(const SignalHandlers&) = delete;
  SignalHandlers& operator=(const SignalHandlers&) = delete;

  // Blocks the handled signals from now on; they are delivered only through WaitMask().
  void BlockUntilWait();
  // The signal mask for ppoll: the handled signals unblocked.
  const sigset_t& WaitMask() const { return waitMask_; }

  // Installs the crash handlers: on a crash, `saved` is restored on `fd` and `reset` written to it.
  // A reset string too long for the handler's fixed buffer is cut short.
  void ArmCrashRestore(int fd, const termios& saved, std::string_view reset);

  // Stops the process as SIGTSTP would (the caller has given the terminal back), and returns once
  // it is continued.
  void StopProcess();

  // The end signal caught so far, 0 when none.
  static int EndSignal();
  // Each true once per arrival of its signal.
  static bool TakeResize();
  static bool TakeStop();
  static bool TakeContinue();

 private:
  struct Saved {
    int signal;
    struct sigaction action;
  };
  void Install(int signal, void (*handler)(int), bool keepIgnored);

  std::vector<Saved> saved_;
  sigset_t blocked_{};
  sigset_t oldMask_{};
  sigset_t waitMask_{};
  bool masked_ = false;
};

}  // namespace fl
