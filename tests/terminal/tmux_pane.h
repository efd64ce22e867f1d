#pragma once
// A program in a real terminal: a tmux server of its own with one 80x25 pane, driven with
// send-keys and read with capture-pane. Every wait polls for a condition with a deadline.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace fl::test {

// Runs a shell command; its standard output, and the exit status through `status`.
inline std::string RunShell(const std::string& command, int* status = nullptr) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  const int result = pclose(pipe);
  if (status != nullptr) *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
  return output;
}

inline std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Polls `done` every 20 ms until it holds or `limit` passes.
inline bool PollUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(15)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

class TmuxPane {
 public:
  // Starts `command` (run by the shell) in a new detached 80x25 session whose server listens on
  // `socket`, a path: kill-server leaves the socket file behind, so it belongs in a folder that
  // the test removes.
  TmuxPane(std::string socket, const std::string& command, int cols = 80, int rows = 25)
      : socket_(std::move(socket)) {
    Tmux("new-session -d -x " + std::to_string(cols) + " -y " + std::to_string(rows) + " " +
         ShellQuote(command));
  }
  ~TmuxPane() { Tmux("kill-server"); }
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  // Key names as tmux knows them: "Enter", "Up", "F1" ...
  void SendKeys(const std::string& keys) { Tmux("send-keys " + keys); }
  // Text typed literally, as UTF-8.
  void SendText(const std::string& text) { Tmux("send-keys -l " + ShellQuote(text)); }
  // Raw bytes, in hexadecimal ("e9"): what a terminal in another encoding would send.
  void SendBytes(const std::string& hex) { Tmux("send-keys -H " + hex); }
  void Resize(int cols, int rows) {
    Tmux("resize-window -x " + std::to_string(cols) + " -y " + std::to_string(rows));
  }
  // The pane's text; with `colours`, the attributes as escape sequences too.
  std::string Capture(bool colours = false) {
    return Tmux(std::string("capture-pane -p") + (colours ? " -e" : ""));
  }
  // A tmux format about the pane, such as "#{cursor_flag}".
  std::string Display(const std::string& format) {
    std::string value = Tmux("display-message -p " + ShellQuote(format));
    while (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
  }
  bool WaitForText(const std::string& text) {
    return PollUntil([&] { return Capture().find(text) != std::string::npos; });
  }
  bool WaitForColours(const std::function<bool(const std::string&)>& matches) {
    return PollUntil([&] { return matches(Capture(true)); });
  }

 private:
  std::string Tmux(const std::string& arguments) {
    // -f /dev/null: no user configuration; unset TMUX so a test run inside tmux starts its own.
    return RunShell("env -u TMUX tmux -S " + ShellQuote(socket_) + " -f /dev/null " + arguments +
                    " 2>/dev/null");
  }

  std::string socket_;
};

}  // namespace fl::test
