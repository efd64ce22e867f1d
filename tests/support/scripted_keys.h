#pragma once
// The in-memory console's keyboard: keys come from a script, and when the script runs out the
// program stops (ScriptEnded unwinds it) so the test can look at the screen.
//
// Script notation: printable characters stand for themselves; named keys in braces:
// {Enter} {Esc} {Bksp} {Up} {Down} {Left} {Right} {PgUp} {PgDn} {Home} {End} {F1};
// {Char:N} for any ordinary character code N; "{{" is a literal "{".
// Example: "JOHN{Enter}{Down}{Esc}".
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/key_source.h"

namespace fl::test {

struct ScriptEnded {};

std::vector<KeyCode> ParseKeyScript(std::string_view script);

class ScriptedKeys : public KeySource {
 public:
  explicit ScriptedKeys(std::string_view script = "");
  void Add(std::string_view script);
  KeyCode WaitKey(const Screen& shown) override;
  size_t Left() const { return keys_.size(); }

 private:
  std::deque<KeyCode> keys_;
};

// A console on a script, ready for a screen under test.
struct ScriptedConsole {
  explicit ScriptedConsole(std::string_view script = "", int background = 0)
      : keys(script), con(keys, background) {}
  ScriptedKeys keys;
  Console con;
};

// Runs `body` until it returns or the script runs out; true when it ran out.
template <class Body>
bool RunUntilScriptEnds(Body&& body) {
  try {
    body();
  } catch (const ScriptEnded&) {
    return true;
  }
  return false;
}

}  // namespace fl::test
