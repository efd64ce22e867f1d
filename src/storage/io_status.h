#pragma once
// The outcome of a file operation: ok, or a message for the screen that shows it.
#include <string>

namespace fl {

struct IoStatus {
  bool ok = true;
  std::string message;  // empty when ok
  int error = 0;        // the system's error number (errno) when a system call failed, else 0
  // Set by ReplaceFile when the new content is in place but the folder's fsync failed, so that
  // the rename may not survive a power loss.
  bool replaced = false;

  static IoStatus Ok() { return {}; }
  static IoStatus Fail(std::string why, int error = 0) { return {false, std::move(why), error}; }
  explicit operator bool() const { return ok; }
};

}  // namespace fl
