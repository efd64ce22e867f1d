#pragma once
// Turns the bytes a terminal sends into the program's keys. Pure: bytes and a table of the
// terminal's key sequences in, keys out, so every case is checkable in a table.
//
// - A sequence of the table (from the terminal description, plus the common CSI/SS3 forms) is the
//   function key it names, mapped to the PC's scan codes by DecodeSingle.
// - An Esc followed, within the escape delay, by a sequence the table lacks (ECMA-48 CSI or SS3)
//   is one unknown key, not Esc plus letters; followed by any other key it is an Alt chord: one
//   unknown key too. An Esc with nothing after it (EndOfInput) is the Esc key.
// - Bytes beyond ASCII are never keys of the program: a whole UTF-8 character is one unknown key,
//   and a byte that starts or continues no valid character (Latin-1, a cut-off sequence) is one
//   unknown key as well. A byte that breaks a sequence is decoded afresh, so no ASCII key is lost.
//   The same holds in every locale: the bytes decide, not the locale.
// - The numeric keypad in application mode (ESC O p .. ESC O y, n, k, m, j, o, M) types what its
//   keys show, whatever names the description gives the corners (ka1, kc3 ...).
// - Sequences no key sends are one unknown key each, never typed letters: an X10 mouse report
//   (ESC [ M and three bytes), an operating-system command string (ESC ] up to BEL or ESC \),
//   8-bit CSI and SS3, the Linux console's ESC [ [ letter when the description lacks it.
// - An open sequence longer than kLongestSequence bytes is one unknown key, and the rest of it is
//   dropped as it arrives: decoding costs the same for each byte however long the junk.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "console/key_code.h"

namespace fl {

// One function key as curses numbers it (KEY_UP, KEY_F(1) ...).
struct RawInput {
  bool functionKey = false;
  int value = 0;
};

// A key no routine acts on: an extended key with a scan code the PC never sends.
inline constexpr KeyCode kUnknownKey = KeyCode::Scan(0);
// Ctrl-L: the terminal forgets what it shows and draws the whole screen again. No screen uses it.
inline constexpr KeyCode kRedrawKey = KeyCode::Char(12);

// The longest sequence the decoder keeps open.
inline constexpr size_t kLongestSequence = 64;

// The escape delay in milliseconds: ESCDELAY when it is a sensible number, else 25, or 100 on a
// remote terminal (SSH_TTY set), where the bytes of one key may arrive further apart.
int ChooseEscapeDelayMs(const char* escdelay, const char* sshTty);

// The key for one character (functionKey false) or one curses function key.
KeyCode DecodeSingle(RawInput input);

// The bytes of one function key, as a terminal sends them.
struct KeySequence {
  std::string bytes;
  int curses = 0;  // KEY_UP, KEY_F(1) ...
};

// The sequences most terminals send whatever their description says (cursor keys in both
// normal and application mode, the VT220 editing keys): added after the description's own.
std::vector<KeySequence> CommonKeySequences();

class KeyDecoder {
 public:
  // `sequences` beginning with Esc are recognised; the first entry for a byte string wins.
  explicit KeyDecoder(std::vector<KeySequence> sequences = CommonKeySequences());

  // Takes one byte; completed keys queue up in the order they were typed.
  void Feed(unsigned char byte);
  // Nothing more arrived within the escape delay: an open Esc is the Esc key, any other open
  // sequence an unknown key.
  void EndOfInput();
  // True while a sequence is open: the caller should wait the escape delay for more, then call
  // EndOfInput if nothing came.
  bool Open() const { return !pending_.empty() || dropping_ != Dropping::kNothing; }
  std::optional<KeyCode> Next();

 private:
  // The rest of an over-long sequence, dropped as it arrives.
  enum class Dropping { kNothing, kToFinalByte, kToStringEnd, kStringEndAfterEsc };

  void Resolve();
  bool ResolveSequence();
  bool ResolveControlSequence(size_t body);
  bool ResolveString();
  bool ResolveUtf8();
  bool Drop(unsigned char byte);
  void Emit(KeyCode key, size_t consumed);

  std::vector<KeySequence> sequences_;
  std::string pending_;  // bytes of the open sequence
  Dropping dropping_ = Dropping::kNothing;
  std::deque<KeyCode> keys_;
};

}  // namespace fl
