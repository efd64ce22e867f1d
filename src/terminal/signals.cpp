#include "terminal/signals.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>

namespace fl {
namespace {

// The only mutable globals of the program. A signal handler receives nothing but the signal
// number, so what it needs must be reachable without arguments: the flag the key wait polls after
// each interrupted read, and the restore data, written once before the crash handlers are
// installed and only read afterwards.
volatile std::sig_atomic_t g_endSignal = 0;

struct CrashRestore {
  int fd = -1;
  termios saved{};
  std::array<char, 256> reset{};
  size_t resetLength = 0;
};
CrashRestore g_crash;

extern "C" void OnEndSignal(int signal) {
  g_endSignal = signal;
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

void Install(int signal, void (*handler)(int), struct sigaction* old) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: the blocked read must return
  sigaction(signal, &action, old);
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

SignalHandlers::SignalHandlers() {
  g_endSignal = 0;
  for (size_t i = 0; i < kEndSignals.size(); ++i) {
    Install(kEndSignals[i], OnEndSignal, &oldEnd_[i]);
    // Ignored on purpose by whoever started us (nohup, a shell's background job): keep it so.
    if (oldEnd_[i].sa_handler == SIG_IGN) sigaction(kEndSignals[i], &oldEnd_[i], nullptr);
  }
}

SignalHandlers::~SignalHandlers() {
  for (size_t i = 0; i < kEndSignals.size(); ++i) sigaction(kEndSignals[i], &oldEnd_[i], nullptr);
  if (!crashArmed_) return;
  for (size_t i = 0; i < kCrashSignals.size(); ++i) {
    sigaction(kCrashSignals[i], &oldCrash_[i], nullptr);
  }
}

void SignalHandlers::ArmCrashRestore(int fd, const termios& saved, std::string_view reset) {
  g_crash.fd = fd;
  g_crash.saved = saved;
  g_crash.resetLength = std::min(reset.size(), g_crash.reset.size());
  std::memcpy(g_crash.reset.data(), reset.data(), g_crash.resetLength);
  for (size_t i = 0; i < kCrashSignals.size(); ++i) {
    Install(kCrashSignals[i], OnCrashSignal, &oldCrash_[i]);
  }
  crashArmed_ = true;
}

int SignalHandlers::EndSignal() {
  return g_endSignal;
}

}  // namespace fl
