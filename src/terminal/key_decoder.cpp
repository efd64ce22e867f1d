#include "terminal/key_decoder.h"

#include <curses.h>

#include <algorithm>
#include <array>

namespace fl {
namespace {

struct FunctionKey {
  int curses;
  KeyCode key;
};

// Terminals name the keypad keys differently: the editing keys, the keypad corners (A1/A3/C1/C3)
// and the old VT220 Find/Select keys all stand for the PC's Home/PgUp/End/PgDn.
constexpr std::array kFunctionKeys{
    FunctionKey{KEY_UP, keys::Up},
    FunctionKey{KEY_DOWN, keys::Down},
    FunctionKey{KEY_LEFT, keys::Left},
    FunctionKey{KEY_RIGHT, keys::Right},
    FunctionKey{KEY_PPAGE, keys::PgUp},
    FunctionKey{KEY_A3, keys::PgUp},
    FunctionKey{KEY_NPAGE, keys::PgDn},
    FunctionKey{KEY_C3, keys::PgDn},
    FunctionKey{KEY_HOME, keys::Home},
    FunctionKey{KEY_A1, keys::Home},
    FunctionKey{KEY_FIND, keys::Home},
    FunctionKey{KEY_END, keys::End},
    FunctionKey{KEY_C1, keys::End},
    FunctionKey{KEY_SELECT, keys::End},
    FunctionKey{KEY_BACKSPACE, keys::Backspace},
    FunctionKey{KEY_ENTER, keys::Enter},
    // Keys the program ignores, with their PC scan codes so they stay distinct.
    FunctionKey{KEY_IC, KeyCode::Scan(82)},
    FunctionKey{KEY_DC, KeyCode::Scan(83)},
    FunctionKey{KEY_BTAB, KeyCode::Scan(15)},
    FunctionKey{KEY_F(1), keys::F1},
    FunctionKey{KEY_F(2), KeyCode::Scan(60)},
    FunctionKey{KEY_F(3), KeyCode::Scan(61)},
    FunctionKey{KEY_F(4), KeyCode::Scan(62)},
    FunctionKey{KEY_F(5), KeyCode::Scan(63)},
    FunctionKey{KEY_F(6), KeyCode::Scan(64)},
    FunctionKey{KEY_F(7), KeyCode::Scan(65)},
    FunctionKey{KEY_F(8), KeyCode::Scan(66)},
    FunctionKey{KEY_F(9), KeyCode::Scan(67)},
    FunctionKey{KEY_F(10), KeyCode::Scan(68)},
    FunctionKey{KEY_F(11), KeyCode::Scan(133)},
    FunctionKey{KEY_F(12), KeyCode::Scan(134)},
};

constexpr int kEsc = 27;

KeyCode DecodeFunctionKey(int curses) {
  const auto* found = std::find_if(kFunctionKeys.begin(), kFunctionKeys.end(),
                                   [curses](const FunctionKey& f) { return f.curses == curses; });
  return found == kFunctionKeys.end() ? kUnknownKey : found->key;
}

KeyCode DecodeCharacter(int ch) {
  // Terminals send Backspace as BS or DEL, and Enter as CR or (with icrnl off under nonl) LF.
  if (ch == 8 || ch == 127) return keys::Backspace;
  if (ch == 10 || ch == 13) return keys::Enter;
  // NUL would read as an extended key's first character; beyond ASCII the program has no use.
  if (ch <= 0 || ch > 126) return kUnknownKey;
  return KeyCode::Char(ch);
}

bool IsChar(RawInput input, int ch) {
  return !input.functionKey && input.value == ch;
}

// ECMA-48 control sequences: parameter bytes 0x30..0x3F, intermediate bytes 0x20..0x2F, then one
// final byte 0x40..0x7E.
bool IsSequenceMiddle(RawInput input) {
  return !input.functionKey && input.value >= 0x20 && input.value <= 0x3F;
}
bool IsSequenceFinal(RawInput input) {
  return !input.functionKey && input.value >= 0x40 && input.value <= 0x7E;
}

}  // namespace

KeyCode DecodeSingle(RawInput input) {
  return input.functionKey ? DecodeFunctionKey(input.value) : DecodeCharacter(input.value);
}

void KeyDecoder::Feed(RawInput input) {
  switch (state_) {
    case State::kIdle:
      FeedIdle(input);
      break;
    case State::kEsc:
      FeedEsc(input);
      break;
    case State::kSequence:
      FeedSequence(input);
      break;
  }
}

void KeyDecoder::FeedIdle(RawInput input) {
  if (IsChar(input, kEsc)) {
    state_ = State::kEsc;
    return;
  }
  keys_.push_back(DecodeSingle(input));
}

void KeyDecoder::FeedEsc(RawInput input) {
  // CSI and SS3 introducers: the start of a sequence ncurses did not recognise.
  if (IsChar(input, '[') || IsChar(input, 'O')) {
    state_ = State::kSequence;
    return;
  }
  // Anything else was typed after a lone Esc (type-ahead): both keys count.
  keys_.push_back(keys::Esc);
  state_ = State::kIdle;
  FeedIdle(input);
}

void KeyDecoder::FeedSequence(RawInput input) {
  if (IsSequenceMiddle(input)) return;
  keys_.push_back(kUnknownKey);
  state_ = State::kIdle;
  // A byte that cannot belong to the sequence cut it short; it is a key of its own.
  if (!IsSequenceFinal(input)) FeedIdle(input);
}

void KeyDecoder::EndOfInput() {
  if (state_ == State::kEsc) keys_.push_back(keys::Esc);
  if (state_ == State::kSequence) keys_.push_back(kUnknownKey);
  state_ = State::kIdle;
}

std::optional<KeyCode> KeyDecoder::Next() {
  if (keys_.empty()) return std::nullopt;
  KeyCode key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace fl
