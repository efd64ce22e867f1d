#pragma once
// One key press: an ordinary key (character code 1..255) or an extended key (a PC scan code).
// The program's routines test keys the way the PC reports them: an ordinary key by its character
// code, an extended key by its scan code, with 0 as its "first character".
#include <cstdint>
#include <string>

namespace fl {

struct KeyCode {
  bool extended = false;
  int code = 0;  // character code, or scan code when extended

  static constexpr KeyCode Char(int c) { return {false, c}; }
  static constexpr KeyCode Scan(int s) { return {true, s}; }
  // The code of the key's first character: 0 for every extended key.
  constexpr int FirstCode() const { return extended ? 0 : code; }
  constexpr bool Is(char c) const { return !extended && code == static_cast<unsigned char>(c); }
  constexpr bool IsDigit() const { return !extended && code >= '0' && code <= '9'; }
  constexpr bool operator==(const KeyCode&) const = default;
};

namespace keys {
inline constexpr KeyCode Backspace = KeyCode::Char(8);
inline constexpr KeyCode Enter = KeyCode::Char(13);
inline constexpr KeyCode Esc = KeyCode::Char(27);
inline constexpr KeyCode Home = KeyCode::Scan(71);
inline constexpr KeyCode Up = KeyCode::Scan(72);
inline constexpr KeyCode PgUp = KeyCode::Scan(73);
inline constexpr KeyCode Left = KeyCode::Scan(75);
inline constexpr KeyCode Right = KeyCode::Scan(77);
inline constexpr KeyCode End = KeyCode::Scan(79);
inline constexpr KeyCode Down = KeyCode::Scan(80);
inline constexpr KeyCode PgDn = KeyCode::Scan(81);
inline constexpr KeyCode F1 = KeyCode::Scan(59);
}  // namespace keys

}  // namespace fl
