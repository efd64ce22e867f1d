#include "terminal/key_decoder.h"

#include <curses.h>

#include <algorithm>
#include <array>
#include <cstdlib>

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

constexpr unsigned char kEsc = 27;
constexpr unsigned char kBel = 7;
constexpr unsigned char kCsi8 = 0x9B;  // 8-bit forms of ESC [ and ESC O
constexpr unsigned char kSs38 = 0x8F;

// The numeric keypad in application mode (smkx): SS3 and a letter for each key.
struct KeypadKey {
  char final;
  KeyCode key;
};
constexpr std::array kKeypad{
    KeypadKey{'p', KeyCode::Char('0')}, KeypadKey{'q', KeyCode::Char('1')},
    KeypadKey{'r', KeyCode::Char('2')}, KeypadKey{'s', KeyCode::Char('3')},
    KeypadKey{'t', KeyCode::Char('4')}, KeypadKey{'u', KeyCode::Char('5')},
    KeypadKey{'v', KeyCode::Char('6')}, KeypadKey{'w', KeyCode::Char('7')},
    KeypadKey{'x', KeyCode::Char('8')}, KeypadKey{'y', KeyCode::Char('9')},
    KeypadKey{'n', KeyCode::Char('.')}, KeypadKey{'l', KeyCode::Char(',')},
    KeypadKey{'k', KeyCode::Char('+')}, KeypadKey{'m', KeyCode::Char('-')},
    KeypadKey{'j', KeyCode::Char('*')}, KeypadKey{'o', KeyCode::Char('/')},
    KeypadKey{'X', KeyCode::Char('=')}, KeypadKey{'M', keys::Enter},
};

// The keypad key `bytes` is, if it is one.
std::optional<KeyCode> KeypadKeyOf(const std::string& bytes) {
  if (bytes.size() != 3 || bytes[0] != static_cast<char>(kEsc) || bytes[1] != 'O')
    return std::nullopt;
  for (const KeypadKey& k : kKeypad)
    if (k.final == bytes[2]) return k.key;
  return std::nullopt;
}

KeyCode DecodeFunctionKey(int curses) {
  const auto* found = std::find_if(kFunctionKeys.begin(), kFunctionKeys.end(),
                                   [curses](const FunctionKey& f) { return f.curses == curses; });
  return found == kFunctionKeys.end() ? kUnknownKey : found->key;
}

KeyCode DecodeCharacter(int ch) {
  // Terminals send Backspace as BS or DEL, and Enter as CR or LF.
  if (ch == 8 || ch == 127) return keys::Backspace;
  if (ch == 10 || ch == 13) return keys::Enter;
  // NUL would read as an extended key's first character; beyond ASCII the program has no use.
  if (ch <= 0 || ch > 126) return kUnknownKey;
  return KeyCode::Char(ch);
}

// ECMA-48 control sequences: parameter bytes 0x30..0x3F, intermediate bytes 0x20..0x2F, then one
// final byte 0x40..0x7E.
bool IsSequenceMiddle(unsigned char b) {
  return b >= 0x20 && b <= 0x3F;
}
bool IsSequenceFinal(unsigned char b) {
  return b >= 0x40 && b <= 0x7E;
}

// The length of the UTF-8 character a byte starts; 0 when it starts none.
size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool IsContinuation(unsigned char b) {
  return (b & 0xC0) == 0x80;
}

}  // namespace

int ChooseEscapeDelayMs(const char* escdelay, const char* sshTty) {
  const int fallback = sshTty != nullptr && *sshTty != '\0' ? 100 : 25;
  if (escdelay == nullptr) return fallback;
  const int delay = std::atoi(escdelay);
  return delay > 0 && delay < 10000 ? delay : fallback;
}

KeyCode DecodeSingle(RawInput input) {
  return input.functionKey ? DecodeFunctionKey(input.value) : DecodeCharacter(input.value);
}

std::vector<KeySequence> CommonKeySequences() {
  return {
      {"\x1b[A", KEY_UP},
      {"\x1b[B", KEY_DOWN},
      {"\x1b[C", KEY_RIGHT},
      {"\x1b[D", KEY_LEFT},
      {"\x1bOA", KEY_UP},
      {"\x1bOB", KEY_DOWN},
      {"\x1bOC", KEY_RIGHT},
      {"\x1bOD", KEY_LEFT},
      {"\x1b[H", KEY_HOME},
      {"\x1b[F", KEY_END},
      {"\x1bOH", KEY_HOME},
      {"\x1bOF", KEY_END},
      {"\x1b[1~", KEY_HOME},
      {"\x1b[4~", KEY_END},
      {"\x1b[7~", KEY_HOME},
      {"\x1b[8~", KEY_END},
      {"\x1b[5~", KEY_PPAGE},
      {"\x1b[6~", KEY_NPAGE},
      {"\x1b[2~", KEY_IC},
      {"\x1b[3~", KEY_DC},
      {"\x1bOP", KEY_F(1)},
      {"\x1b[11~", KEY_F(1)},
      {"\x1b[Z", KEY_BTAB},
      // The Linux console's F1 to F5.
      {"\x1b[[A", KEY_F(1)},
      {"\x1b[[B", KEY_F(2)},
      {"\x1b[[C", KEY_F(3)},
      {"\x1b[[D", KEY_F(4)},
      {"\x1b[[E", KEY_F(5)},
  };
}

KeyDecoder::KeyDecoder(std::vector<KeySequence> sequences) {
  for (KeySequence& sequence : sequences) {
    if (sequence.bytes.size() >= 2 && sequence.bytes[0] == static_cast<char>(kEsc))
      sequences_.push_back(std::move(sequence));
  }
}

void KeyDecoder::Feed(unsigned char byte) {
  if (dropping_ != Dropping::kNothing && Drop(byte)) return;
  pending_ += static_cast<char>(byte);
  Resolve();
  // Junk that never ends: one unknown key, and what follows of it is dropped, not typed.
  if (pending_.size() >= kLongestSequence) {
    const auto second = static_cast<unsigned char>(pending_[1]);
    dropping_ = second == ']' ? Dropping::kToStringEnd : Dropping::kToFinalByte;
    Emit(kUnknownKey, pending_.size());
  }
}

// True when `byte` belongs to the over-long sequence being dropped.
bool KeyDecoder::Drop(unsigned char byte) {
  switch (dropping_) {
    case Dropping::kToFinalByte:
      if (IsSequenceMiddle(byte)) return true;
      dropping_ = Dropping::kNothing;
      return IsSequenceFinal(byte);
    case Dropping::kToStringEnd:
      if (byte == kEsc) dropping_ = Dropping::kStringEndAfterEsc;
      if (byte == kBel) dropping_ = Dropping::kNothing;
      return true;
    case Dropping::kStringEndAfterEsc:
      dropping_ = Dropping::kNothing;
      if (byte == '\\') return true;
      pending_ += static_cast<char>(kEsc);  // an Esc that ended the string starts something new
      return false;
    case Dropping::kNothing:
      break;
  }
  return false;
}

// Decodes keys from the front of the open bytes for as long as they are complete.
void KeyDecoder::Resolve() {
  while (!pending_.empty()) {
    const auto first = static_cast<unsigned char>(pending_[0]);
    if (first == kEsc || first == kCsi8 || first == kSs38) {
      if (!ResolveSequence()) return;
    } else if (first >= 0x80) {
      if (!ResolveUtf8()) return;
    } else {
      Emit(DecodeCharacter(first), 1);
    }
  }
}

// False while the bytes from the Esc (or 8-bit introducer) on may still become a known key or a
// complete sequence.
bool KeyDecoder::ResolveSequence() {
  const auto first = static_cast<unsigned char>(pending_[0]);
  if (first == kCsi8 || first == kSs38) return ResolveControlSequence(1);
  if (const std::optional<KeyCode> keypad = KeypadKeyOf(pending_)) {
    Emit(*keypad, pending_.size());
    return true;
  }
  bool prefix = false;
  for (const KeySequence& sequence : sequences_) {
    if (sequence.bytes == pending_) {
      Emit(DecodeFunctionKey(sequence.curses), pending_.size());
      return true;
    }
    prefix = prefix || sequence.bytes.starts_with(pending_);
  }
  if (prefix || pending_.size() == 1) return false;
  const auto second = static_cast<unsigned char>(pending_[1]);
  if (second == '[' || second == 'O') return ResolveControlSequence(2);
  if (second == ']') return ResolveString();
  // Esc pressed twice: the first is the Esc key, the second may start anything.
  if (second == kEsc) {
    Emit(keys::Esc, 1);
    return true;
  }
  Emit(kUnknownKey, 2);  // Alt with a key: no screen of the program knows one
  return true;
}

// A control sequence whose parameters start at `body`: one unknown key once its final byte came.
bool KeyDecoder::ResolveControlSequence(size_t body) {
  const bool csi = pending_[body - 1] == '[' || static_cast<unsigned char>(pending_[0]) == kCsi8;
  if (csi && pending_.size() > body) {
    // An X10 mouse report: ESC [ M and three bytes of any value.
    if (pending_[body] == 'M') {
      if (pending_.size() < body + 4) return false;
      Emit(kUnknownKey, body + 4);
      return true;
    }
    // The Linux console's function keys: ESC [ [ and a letter.
    if (pending_[body] == '[') {
      if (pending_.size() < body + 2) return false;
      Emit(kUnknownKey, body + 2);
      return true;
    }
  }
  for (size_t i = body; i < pending_.size(); ++i) {
    const auto b = static_cast<unsigned char>(pending_[i]);
    if (IsSequenceMiddle(b)) continue;
    // A final byte ends the sequence; any other byte cut it short and is a key of its own.
    Emit(kUnknownKey, IsSequenceFinal(b) ? i + 1 : i);
    return true;
  }
  return false;
}

// An operating-system command (ESC ] ... BEL or ESC \): a terminal's answer, never a key.
bool KeyDecoder::ResolveString() {
  for (size_t i = 2; i < pending_.size(); ++i) {
    const auto b = static_cast<unsigned char>(pending_[i]);
    if (b == kBel) {
      Emit(kUnknownKey, i + 1);
      return true;
    }
    if (b != kEsc) continue;
    if (i + 1 == pending_.size()) return false;
    // ESC \ ends the string; an Esc with anything else cut it short and starts a key afresh.
    Emit(kUnknownKey, pending_[i + 1] == '\\' ? i + 2 : i);
    return true;
  }
  return false;
}

// False while a valid UTF-8 character is still incomplete.
bool KeyDecoder::ResolveUtf8() {
  const size_t length = Utf8Length(static_cast<unsigned char>(pending_[0]));
  if (length == 0) {
    Emit(kUnknownKey, 1);
    return true;
  }
  for (size_t i = 1; i < std::min(length, pending_.size()); ++i) {
    if (!IsContinuation(static_cast<unsigned char>(pending_[i]))) {
      Emit(kUnknownKey, i);
      return true;
    }
  }
  if (pending_.size() < length) return false;
  Emit(kUnknownKey, length);
  return true;
}

void KeyDecoder::Emit(KeyCode key, size_t consumed) {
  keys_.push_back(key);
  pending_.erase(0, consumed);
}

void KeyDecoder::EndOfInput() {
  // A sequence that stalls has ended: what comes next is decoded afresh. An Esc that cut a
  // dropped string short is the Esc key.
  if (dropping_ == Dropping::kStringEndAfterEsc) pending_ += static_cast<char>(kEsc);
  dropping_ = Dropping::kNothing;
  if (pending_.empty()) return;
  keys_.push_back(pending_.size() == 1 && pending_[0] == static_cast<char>(kEsc) ? keys::Esc
                                                                                 : kUnknownKey);
  pending_.clear();
}

std::optional<KeyCode> KeyDecoder::Next() {
  if (keys_.empty()) return std::nullopt;
  KeyCode key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace fl
