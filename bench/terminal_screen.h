#pragma once
// For the pty benchmark and the frame writer's tests: what a terminal shows after a stream of
// output bytes. It judges the program from outside, by its bytes only.
//
// The emulator knows the ECMA-48 / xterm subset that curses-style programs write: cursor moves,
// erases (in the current background, as xterm and tmux erase), insert/delete of characters and
// lines, scroll regions, SGR colours, the DEC line-drawing set, UTF-8 text, pending wrap.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

struct Style {
  int fg = -1;  // -1: the terminal's default colour, else a palette index
  int bg = -1;
  bool bold = false;
  bool reverse = false;
  bool operator==(const Style&) const = default;
  // The colours seen: reverse video with both colours set swaps them.
  Style Shown() const;
};

struct Glyph {
  char32_t ch = U' ';
  Style style;
  // What the eye sees: a blank's foreground does not show.
  bool LooksLike(const Glyph& other) const;
};

class EmulatedScreen {
 public:
  EmulatedScreen(int rows, int cols);
  void Feed(std::string_view bytes);
  // Erases paint the current background (bce, as xterm and the Linux console do), or the
  // terminal's default colour (as tmux and screen do).
  void SetEraseInBackground(bool on) { eraseInBackground_ = on; }
  void Resize(int rows, int cols);

  int rows() const { return rows_; }
  int cols() const { return cols_; }
  const Glyph& At(int row, int col) const { return cells_[row * cols_ + col]; }
  int cursorRow() const { return row_; }
  int cursorCol() const { return col_; }
  bool pendingWrap() const { return pendingWrap_; }
  const Style& style() const { return style_; }
  bool cursorVisible() const { return cursorVisible_; }
  std::string Text() const;  // every row as UTF-8, one per line

 private:
  void Byte(unsigned char b);
  void Print(char32_t ch);
  void Control(unsigned char b);
  void Escape(unsigned char b);
  void Csi(unsigned char final);
  void Sgr();
  void LineFeed();
  void ReverseIndex();
  void ScrollUp(int top, int bottom, int n);
  void ScrollDown(int top, int bottom, int n);
  void EraseCells(int row, int from, int to);
  int Param(size_t i, int fallback) const;
  Glyph& Cell(int row, int col) { return cells_[row * cols_ + col]; }

  enum class Mode { kText, kEscape, kCsi, kCharset, kOsc, kUtf8 };
  int rows_, cols_;
  std::vector<Glyph> cells_;
  int row_ = 0, col_ = 0;
  bool pendingWrap_ = false;
  bool cursorVisible_ = true;
  bool eraseInBackground_ = true;
  int top_ = 0, bottom_ = 0;
  Style style_;
  bool g0Lines_ = false, g1Lines_ = true, shifted_ = false;
  char charsetSlot_ = '(';
  char32_t lastPrinted_ = U' ';
  Mode mode_ = Mode::kText;
  std::string csi_;
  char32_t utf8_ = 0;
  int utf8Left_ = 0;
};

}  // namespace bench
