#pragma once
// The outcome of a file operation: ok, or a message for the screen that shows it.
#include <string>

namespace fl {

struct IoStatus {
  bool ok = true;
  std::string message;  // empty when ok

  static IoStatus Ok() { return {}; }
  static IoStatus Fail(std::string why) { return {false, std::move(why)}; }
  explicit operator bool() const { return ok; }
};

}  // namespace fl
