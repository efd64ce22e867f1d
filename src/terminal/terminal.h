#pragma once
// The real terminal: shows the screen model and reads keys. One object owns the terminal from
// start-up to the end; destroying it gives the terminal back as it was found.
//
// Output: each frame is computed from the model by FrameWriter with the terminal description's
// strings (terminfo) and reaches the terminal in one write(), so no terminal ever shows half a
// frame. Input: the raw bytes of the terminal, decoded by KeyDecoder. Waiting: one ppoll on the
// terminal that also lets the handled signals in (no busy waiting, no race with the flags).
//
// A window of 80x24 is enough while row 25 of the model holds no text; a smaller window shows a
// one-line notice, and keys typed meanwhile are discarded, since the user cannot see what they
// would do.
#include <termios.h>

#include <memory>
#include <string>
#include <vector>

#include "console/key_source.h"
#include "console/screen.h"
#include "terminal/frame_writer.h"
#include "terminal/key_decoder.h"
#include "terminal/signals.h"

namespace fl {

class Terminal final : public KeySource {
 public:
  // Takes over the terminal on standard input and output. On failure (not a terminal, unknown
  // terminal type, no cursor addressing) returns nullptr and a one-line reason in `error`.
  static std::unique_ptr<Terminal> Open(std::string& error);
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Shows `shown`, then blocks until a key arrives. Throws EndRequested when an end signal arrives
  // or the terminal goes away.
  KeyCode WaitKey(const Screen& shown) override;

  // Gives the terminal back after the program's own end: its last screen was cleared white on
  // black, and the terminal is left that way rather than showing what was there before.
  void CloseCleared();

 private:
  Terminal(TermCaps caps, std::vector<KeySequence> keys);
  void Start();
  void Close(bool leaveCleared);
  void EnterProgramModes();
  void LeaveProgramModes(const std::string& after);

  void HandleSignals();
  void ReadSize();
  bool TooSmall(const Screen& shown) const;
  void Show(const Screen& shown);
  void WriteAll(const std::string& bytes) const;

  enum class WaitResult { kInput, kTimeout, kSignal };
  WaitResult WaitForInput(bool escapeOpen);
  void ReadInput();

  SignalHandlers signals_;
  termios savedModes_{};
  termios programModes_{};
  bool open_ = false;
  FrameWriter writer_;
  KeyDecoder decoder_;
  std::string resetString_;  // attributes, cursor, normal screen, keypad: as the terminal was
  int escapeDelayMs_ = 25;
  int rows_ = 0, cols_ = 0;
  int noticeRows_ = 0;  // the rows the notice shown asks for; 0: no notice shown
};

}  // namespace fl
