#pragma once
// Where keys come from: the real terminal or a test script. WaitKey first shows the screen as it
// stands, then blocks until a key arrives; keys typed ahead come back in the order pressed.
#include "console/key_code.h"
#include "console/screen.h"

namespace fl {

// Thrown out of WaitKey when the program is asked to end (SIGINT, SIGTERM, SIGHUP): every screen
// unwinds and the program restores the terminal.
struct EndRequested {
  int signal = 0;
};

class KeySource {
 public:
  virtual ~KeySource() = default;
  virtual KeyCode WaitKey(const Screen& shown) = 0;
};

}  // namespace fl
