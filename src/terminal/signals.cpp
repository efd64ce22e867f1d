#include "terminal/signals.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <ctime>

namespace fl {
namespace {

// The only mutable globals of the program. A signal handler receives nothing but the signal
// number, so what it needs must be reachable without arguments: the flags the key wait reads after
// each interrupted wait, and the restore data, written once before the crash handlers are
// installed and only read afterwards.
volatile std::sig_atomic_t g_endSignal = 0;
volatile std::sig_atomic_t g_resized = 0;
volatile std::sig_atomic_t g_stopped = 0;
volatile std::sig_atomic_t g_continued = 0;

struct CrashRestore {
  int fd = -1;
  termios saved{};
  std::array<char, 256> reset{};
  size_t resetLength = 0;
};
CrashRestore g_crash;

constexpr std::array kCrashSignals{SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSYS, SIGTRAP};

extern "C" void OnEndSignal(int signal) {
  g_endSignal = signal;
}
extern "C" void OnResize(int) {
  g_resized = 1;
}
extern "C" void OnStop(int) {
  g_stopped = 1;
}
extern "C" void OnContinue(int) {
  g_continued = 1;
}

// Only async-signal-safe calls: tcsetattr, write, sigaction, raise.
extern "C" void OnCrashSignal(int signal) {
  tcsetattr(g_crash.fd, TCSANOW, &g_crash.saved);
  ssize_t ignored = write(g_crash.fd, g_crash.reset.data(), g_crash.resetLength);
  (void)ignored;
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  // Delivered with the default action once this handler returns (the signal is blocked until then);
  // a fault re-executes the faulting instruction anyway.
  raise(signal);
}

bool TakeFlag(volatile std::sig_atomic_t& flag) {
  if (flag == 0) return false;
  flag = 0;
  return true;
}

}  // namespace

std::string StripPadding(std::string_view capability) {
  std::string out;
  for (size_t i = 0; i < capability.size(); ++i) {
    if (capability.compare(i, 2, "$<") == 0) {
      const size_t close = capability.find('>', i);
      if (close != std::string_view::npos) {
        i = close;
        continue;
      }
    }
    out += capability[i];
  }
  return out;
}

std::vector<int> EndSignals() {
  std::vector<int> signals{SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2,  SIGALRM,
                           SIGPIPE, SIGPROF, SIGXCPU, SIGXFSZ, SIGIO,   SIGVTALRM};
#ifdef SIGPWR
  signals.push_back(SIGPWR);
#endif
#ifdef SIGSTKFLT
  signals.push_back(SIGSTKFLT);
#endif
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
  return signals;
}

void SignalHandlers::Install(int signal, void (*handler)(int), bool keepIgnored) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: the wait must return
  Saved saved{signal, {}};
  if (sigaction(signal, &action, &saved.action) != 0) return;
  saved_.push_back(saved);
  // Ignored on purpose by whoever started us (nohup, a shell's background job): keep it so.
  if (keepIgnored && saved.action.sa_handler == SIG_IGN) {
    sigaction(signal, &saved.action, nullptr);
    return;
  }
  sigaddset(&blocked_, signal);
}

SignalHandlers::SignalHandlers() {
  g_endSignal = 0;
  g_resized = 0;
  g_stopped = 0;
  g_continued = 0;
  sigemptyset(&blocked_);
  for (int signal : EndSignals()) Install(signal, OnEndSignal, true);
  Install(SIGWINCH, OnResize, false);
  Install(SIGTSTP, OnStop, true);
  Install(SIGCONT, OnContinue, false);
}

SignalHandlers::~SignalHandlers() {
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
    sigaction(it->signal, &it->action, nullptr);
  if (masked_) sigprocmask(SIG_SETMASK, &oldMask_, nullptr);
}

void SignalHandlers::BlockUntilWait() {
  sigprocmask(SIG_BLOCK, &blocked_, &oldMask_);
  waitMask_ = oldMask_;
  for (int signal = 1; signal < NSIG; ++signal) {
    if (sigismember(&blocked_, signal) == 1) sigdelset(&waitMask_, signal);
  }
  masked_ = true;
}

void SignalHandlers::ArmCrashRestore(int fd, const termios& saved, std::string_view reset) {
  g_crash.fd = fd;
  g_crash.saved = saved;
  g_crash.resetLength = std::min(reset.size(), g_crash.reset.size());
  std::memcpy(g_crash.reset.data(), reset.data(), g_crash.resetLength);
  for (int signal : kCrashSignals) Install(signal, OnCrashSignal, false);
}

// The default action of SIGTSTP stops the process; the SIGCONT that continues it stays pending
// (blocked) and is taken here, since the caller redraws anyway.
void SignalHandlers::StopProcess() {
  struct sigaction stop {
  }, ours{};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, &ours);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(SIGTSTP);
  sigprocmask(SIG_BLOCK, &only, nullptr);
  sigaction(SIGTSTP, &ours, nullptr);
  sigset_t cont;
  sigemptyset(&cont);
  sigaddset(&cont, SIGCONT);
  const timespec noWait{0, 0};
  while (sigtimedwait(&cont, nullptr, &noWait) == SIGCONT) {
  }
  g_continued = 0;
}

int SignalHandlers::EndSignal() {
  return g_endSignal;
}
bool SignalHandlers::TakeResize() {
  return TakeFlag(g_resized);
}
bool SignalHandlers::TakeStop() {
  return TakeFlag(g_stopped);
}
bool SignalHandlers::TakeContinue() {
  return TakeFlag(g_continued);
}

}  // namespace fl
