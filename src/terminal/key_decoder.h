#pragma once
// Turns what ncurses' wget_wch returns into the program's keys. Pure: no terminal calls, only the
// KEY_* numbers, so every mapping is checkable in a table.
//
// ncurses decodes the escape sequences its terminal description knows. A sequence it does not know
// (a modified arrow on some terminals, a key the description lacks) arrives as Esc followed by its
// bytes; the decoder swallows such a sequence as one unknown key instead of Esc plus letters.
#include <deque>
#include <optional>

#include "console/key_code.h"

namespace fl {

// One result of wget_wch: a character (OK), or a function key (KEY_CODE_YES) with its KEY_* code.
struct RawInput {
  bool functionKey = false;
  int value = 0;
};

// A key no routine acts on: an extended key with a scan code the PC never sends.
inline constexpr KeyCode kUnknownKey = KeyCode::Scan(0);

// The key for one input when no sequence is open; Esc (27) maps to itself.
KeyCode DecodeSingle(RawInput input);

class KeyDecoder {
 public:
  // Takes one input; completed keys queue up in the order they were typed.
  void Feed(RawInput input);
  // Nothing more is waiting: an open Esc is the Esc key, an open sequence an unknown key.
  void EndOfInput();
  // True while an Esc or a sequence is open: the caller should look for more input without
  // blocking, then call EndOfInput if there is none.
  bool Open() const { return state_ != State::kIdle; }
  std::optional<KeyCode> Next();

 private:
  enum class State { kIdle, kEsc, kSequence };
  void FeedIdle(RawInput input);
  void FeedEsc(RawInput input);
  void FeedSequence(RawInput input);

  State state_ = State::kIdle;
  std::deque<KeyCode> keys_;
};

}  // namespace fl
