/*
 * A byte-driven terminal emulator. Feed hands each byte to Byte, a state machine over mode_ that
 * routes text, controls, escapes, CSI sequences, charset designations, OSC strings and UTF-8
 * continuations to Print, Control, Escape and Csi. Print writes a glyph at the cursor in style_
 * and defers the wrap at the last column through pendingWrap_. LineFeed and ReverseIndex scroll
 * inside the region top_..bottom_. Csi reads numbers from csi_ through Param, and Sgr updates
 * style_, which later prints and erases use. Cells are kept row by row in cells_ at row*cols_+col,
 * and EraseCells relies on that layout to clear across rows.
 */
#include "terminal_screen.h"

#include <algorithm>

namespace bench {
namespace {

// DEC special graphics for the line-drawing characters a program may send through smacs.
char32_t LineDrawing(char c) {
  switch (c) {
    case 'j':
      return U'┘';
    case 'k':
      return U'┐';
    case 'l':
      return U'┌';
    case 'm':
      return U'└';
    case 'n':
      return U'┼';
    case 'q':
      return U'─';
    case 't':
      return U'├';
    case 'u':
      return U'┤';
    case 'v':
      return U'┴';
    case 'w':
      return U'┬';
    case 'x':
      return U'│';
    // Bytes outside the table pass through unchanged, so 'a' prints as 'a' even in the
    // line-drawing set.
    default:
      return static_cast<char32_t>(c);
  }
}

// Picks the byte count from the code-point range: U'─' (0x2500) is below 0x10000, so it becomes
// the three bytes E2 94 80.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

Style Style::Shown() const {
  // Only swaps when both colours are palette indices. With either at the default (-1), the style
  // comes back with reverse still set, and LooksLike then compares that flag.
  if (!reverse || fg < 0 || bg < 0) return *this;
  return Style{bg, fg, bold, false};
}

bool Glyph::LooksLike(const Glyph& other) const {
  const Style a = style.Shown(), b = other.style.Shown();
  if (ch != other.ch || a.reverse != b.reverse) return false;
  // An unreversed blank matches on background alone, so a space in red on blue equals a space in
  // default on blue, whatever the bold flag.
  if (ch == U' ' && !a.reverse) return a.bg == b.bg;
  return a == b;
}

EmulatedScreen::EmulatedScreen(int rows, int cols)
    : rows_(rows), cols_(cols), cells_(size_t(rows * cols)), bottom_(rows - 1) {}

void EmulatedScreen::Resize(int rows, int cols) {
  std::vector<Glyph> cells(size_t(rows * cols));
  // Cell still reads the old grid here, because cells_ and cols_ are replaced only after the copy.
  // Going from 30x100 to 25x80 keeps rows 0-24 and columns 0-79, and any new cells start blank.
  for (int r = 0; r < std::min(rows, rows_); ++r)
    for (int c = 0; c < std::min(cols, cols_); ++c) cells[r * cols + c] = Cell(r, c);
  cells_ = std::move(cells);
  rows_ = rows;
  cols_ = cols;
  top_ = 0;
  bottom_ = rows - 1;
  row_ = std::min(row_, rows - 1);
  col_ = std::min(col_, cols - 1);
}

std::string EmulatedScreen::Text() const {
  std::string out;
  for (int r = 0; r < rows_; ++r) {
    for (int c = 0; c < cols_; ++c) AppendUtf8(out, At(r, c).ch);
    // Trailing blanks stay in each line, so callers search the text with find rather than compare
    // whole lines.
    out += '\n';
  }
  return out;
}

void EmulatedScreen::Feed(std::string_view bytes) {
  for (char b : bytes) Byte(static_cast<unsigned char>(b));
}

void EmulatedScreen::Byte(unsigned char b) {
  switch (mode_) {
    case Mode::kEscape:
      return Escape(b);
    case Mode::kCharset:
      // ESC ( 0 selects line drawing for G0, and any other byte, such as B, turns it off.
      if (charsetSlot_ == '(') g0Lines_ = b == '0';
      if (charsetSlot_ == ')') g1Lines_ = b == '0';
      mode_ = Mode::kText;
      return;
    case Mode::kOsc:
      // The string ends at BEL or at the backslash of ESC \; that ESC is swallowed as part of the
      // string.
      if (b == 7 || b == '\\') mode_ = Mode::kText;
      return;
    case Mode::kCsi:
      // A byte in 0x40-0x7E ends the sequence. ESC [ 3 ; 5 H leaves csi_ as "3;5" with the final
      // byte H.
      if (b >= 0x40 && b <= 0x7E) {
        mode_ = Mode::kText;
        Csi(b);
      } else {
        csi_ += static_cast<char>(b);
      }
      return;
    case Mode::kUtf8:
      if ((b & 0xC0) == 0x80) {
        // For é (C3 A9), the lead byte leaves utf8_ at 0x03 with one byte left, and A9 makes
        // (0x03<<6)|0x29 = 0xE9.
        utf8_ = (utf8_ << 6) | (b & 0x3F);
        if (--utf8Left_ == 0) {
          mode_ = Mode::kText;
          Print(utf8_);
        }
        return;
      }
      // A non-continuation byte prints '?' and then falls through, so that byte is still handled
      // as new input.
      mode_ = Mode::kText;
      Print(U'?');
      break;
    case Mode::kText:
      break;
  }
  if (b < 0x20 || b == 0x7F) return Control(b);
  if (b < 0x80) {
    // SO (0x0E) selects G1, which starts as line drawing, and SI (0x0F) returns to G0.
    const bool drawing = shifted_ ? g1Lines_ : g0Lines_;
    return Print(drawing ? LineDrawing(static_cast<char>(b)) : b);
  }
  utf8Left_ = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
  // The masks keep the lead byte's payload bits: 0x07 for four bytes, 0x0F for three, 0x1F for
  // two.
  utf8_ = b & (b >= 0xF0 ? 0x07 : b >= 0xE0 ? 0x0F : 0x1F);
  mode_ = Mode::kUtf8;
}

void EmulatedScreen::Print(char32_t ch) {
  // A character at the last column leaves the cursor there, and only the next printable moves to
  // the next row. Writing exactly 80 characters on the bottom row therefore does not scroll.
  if (pendingWrap_) {
    pendingWrap_ = false;
    col_ = 0;
    LineFeed();
  }
  Glyph& cell = Cell(row_, col_);
  cell.ch = ch;
  cell.style = style_;
  lastPrinted_ = ch;
  if (col_ == cols_ - 1) {
    pendingWrap_ = true;
  } else {
    ++col_;
  }
}

void EmulatedScreen::Control(unsigned char b) {
  switch (b) {
    case 27:
      mode_ = Mode::kEscape;
      break;
    case '\r':
      col_ = 0;
      pendingWrap_ = false;
      break;
    case '\n':
      LineFeed();
      pendingWrap_ = false;
      break;
    case '\b':
      col_ = std::max(0, col_ - 1);
      pendingWrap_ = false;
      break;
    case 0x0E:
      shifted_ = true;
      break;
    case 0x0F:
      shifted_ = false;
      break;
    // Other controls, such as BEL and tab, change nothing.
    default:
      break;
  }
}

void EmulatedScreen::Escape(unsigned char b) {
  // Resetting first lets single-byte escapes finish here; only [, ], ( and ) enter another mode.
  mode_ = Mode::kText;
  switch (b) {
    case '[':
      mode_ = Mode::kCsi;
      csi_.clear();
      break;
    case ']':
      mode_ = Mode::kOsc;
      break;
    case '(':
    case ')':
      mode_ = Mode::kCharset;
      charsetSlot_ = static_cast<char>(b);
      break;
    case 'M':
      ReverseIndex();
      break;
    case 'D':
      LineFeed();
      break;
    case 'E':
      col_ = 0;
      LineFeed();
      break;
    default:
      break;  // keypad modes, save/restore: nothing drawn
  }
}

// Returns parameter i, or fallback when it is absent or empty. With csi_ "5;;7", Param(1, 1) gives
// 1 and Param(2, 0) gives 7.
int EmulatedScreen::Param(size_t i, int fallback) const {
  size_t start = 0;
  for (size_t k = 0; k < i; ++k) {
    start = csi_.find(';', start);
    if (start == std::string::npos) return fallback;
    ++start;
  }
  if (start >= csi_.size() || csi_[start] == ';') return fallback;
  return std::atoi(csi_.c_str() + start);
}

void EmulatedScreen::Csi(unsigned char final) {
  if (!csi_.empty() && (csi_[0] == '?' || csi_[0] == '>' || csi_[0] == '=')) {
    // A private mode changes only cursor visibility (?25 h/l), and ?1049 clears the grid whether
    // it is set or reset.
    if (csi_ == "?25") cursorVisible_ = final == 'h';
    if (csi_ == "?1049") EraseCells(0, 0, rows_ * cols_);
    return;
  }
  // The count for moves, erases, inserts and scrolls: a parameter of 0 or none counts as 1.
  const int n = std::max(1, Param(0, 1));
  const int endOfScreen = rows_ * cols_;
  // The cursor's row-major index lets J erase from or up to the cursor across rows through
  // EraseCells(0, ...).
  const int here = row_ * cols_ + col_;
  pendingWrap_ = false;
  switch (final) {
    case 'H':
    case 'f':
      // Positions are 1-based and clamped, so ESC[99;0H on a 25x80 screen puts the cursor at row
      // 24, column 0.
      row_ = std::clamp(Param(0, 1), 1, rows_) - 1;
      col_ = std::clamp(Param(1, 1), 1, cols_) - 1;
      break;
    case 'G':
    case '`':
      col_ = std::clamp(Param(0, 1), 1, cols_) - 1;
      break;
    case 'd':
      row_ = std::clamp(Param(0, 1), 1, rows_) - 1;
      break;
    case 'A':
      row_ = std::max(0, row_ - n);
      break;
    case 'B':
      row_ = std::min(rows_ - 1, row_ + n);
      break;
    case 'C':
      col_ = std::min(cols_ - 1, col_ + n);
      break;
    case 'D':
      col_ = std::max(0, col_ - n);
      break;
    case 'J':
      if (Param(0, 0) == 0) EraseCells(0, here, endOfScreen);
      if (Param(0, 0) == 1) EraseCells(0, 0, here + 1);
      if (Param(0, 0) >= 2) EraseCells(0, 0, endOfScreen);
      break;
    case 'K':
      if (Param(0, 0) == 0) EraseCells(row_, col_, cols_);
      if (Param(0, 0) == 1) EraseCells(row_, 0, col_ + 1);
      if (Param(0, 0) == 2) EraseCells(row_, 0, cols_);
      break;
    case 'X':
      EraseCells(row_, col_, std::min(cols_, col_ + n));
      break;
    case 'b':
      for (int i = 0; i < n; ++i) Print(lastPrinted_);
      break;
    case '@':
      // Shifts right from the row's end so no cell is overwritten before it moves. Cells pushed
      // past the edge are lost, and the gap is erased.
      for (int c = cols_ - 1; c >= col_ + n; --c) Cell(row_, c) = Cell(row_, c - n);
      EraseCells(row_, col_, std::min(cols_, col_ + n));
      break;
    case 'P':
      for (int c = col_; c + n < cols_; ++c) Cell(row_, c) = Cell(row_, c + n);
      // Shifts left, then erases the last n columns, or everything from the cursor when n reaches
      // past it.
      EraseCells(row_, std::max(col_, cols_ - n), cols_);
      break;
    case 'L':
      ScrollDown(row_, bottom_, n);
      break;
    case 'M':
      ScrollUp(row_, bottom_, n);
      break;
    case 'S':
      ScrollUp(top_, bottom_, n);
      break;
    case 'T':
      ScrollDown(top_, bottom_, n);
      break;
    case 'r':
      // Param(1, rows_) defaults the bottom to the last row, and setting the region homes the
      // cursor.
      top_ = std::clamp(Param(0, 1), 1, rows_) - 1;
      bottom_ = std::clamp(Param(1, rows_), 1, rows_) - 1;
      row_ = col_ = 0;
      break;
    case 'm':
      Sgr();
      break;
    default:
      break;
  }
}

void EmulatedScreen::Sgr() {
  std::vector<int> p;
  size_t start = 0;
  for (;;) {
    const size_t end = csi_.find(';', start);
    // atoi turns an empty csi_ or an empty field into 0, so ESC[m and ESC[;1m both reset the
    // style.
    p.push_back(std::atoi(csi_.substr(start, end - start).c_str()));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  for (size_t i = 0; i < p.size(); ++i) {
    const int v = p[i];
    if (v == 0)
      style_ = {};
    else if (v == 1)
      style_.bold = true;
    else if (v == 22)
      style_.bold = false;
    else if (v == 7)
      style_.reverse = true;
    else if (v == 27)
      style_.reverse = false;
    else if (v >= 30 && v <= 37)
      style_.fg = v - 30;
    else if (v >= 90 && v <= 97)
      style_.fg = v - 90 + 8;
    else if (v == 39)
      style_.fg = -1;
    else if (v >= 40 && v <= 47)
      style_.bg = v - 40;
    else if (v >= 100 && v <= 107)
      style_.bg = v - 100 + 8;
    else if (v == 49)
      style_.bg = -1;
    else if ((v == 38 || v == 48) && i + 2 < p.size() && p[i + 1] == 5) {
      (v == 38 ? style_.fg : style_.bg) = p[i + 2];
      // Skips the 5 and the index so they are not read as attributes: "38;5;196;1" sets foreground
      // 196, then bold.
      i += 2;
    }
  }
}

void EmulatedScreen::LineFeed() {
  // At the region's bottom the region scrolls. Below the region the cursor moves down until the
  // last screen row, where it stays without scrolling.
  if (row_ == bottom_) {
    ScrollUp(top_, bottom_, 1);
  } else if (row_ < rows_ - 1) {
    ++row_;
  }
}

void EmulatedScreen::ReverseIndex() {
  // Mirrors LineFeed: at the region's top it scrolls down, and above the region it stops at row 0.
  if (row_ == top_) {
    ScrollDown(top_, bottom_, 1);
  } else if (row_ > 0) {
    --row_;
  }
}

void EmulatedScreen::ScrollUp(int top, int bottom, int n) {
  // Copies top-down from n rows below, then blanks the last n rows. An n larger than the region
  // blanks all of it.
  for (int r = top; r <= bottom; ++r)
    for (int c = 0; c < cols_; ++c)
      if (r + n <= bottom) Cell(r, c) = Cell(r + n, c);
  for (int r = std::max(top, bottom - n + 1); r <= bottom; ++r) EraseCells(r, 0, cols_);
}

void EmulatedScreen::ScrollDown(int top, int bottom, int n) {
  // Copies bottom-up from n rows above, so no source row is overwritten before it is read, then
  // blanks the first n rows.
  for (int r = bottom; r >= top; --r)
    for (int c = 0; c < cols_; ++c)
      if (r - n >= top) Cell(r, c) = Cell(r - n, c);
  for (int r = top; r <= std::min(bottom, top + n - 1); ++r) EraseCells(r, 0, cols_);
}

// Erases cells from..to-1 of `row` (or, with row 0, of the whole screen in reading order) in the
// current background, or the default one.
void EmulatedScreen::EraseCells(int row, int from, int to) {
  for (int i = from; i < to; ++i) {
    Glyph& cell = cells_[row * cols_ + i];
    cell.ch = U' ';
    // Erased cells lose bold and reverse. After ESC[44m an erase paints background 4, unless
    // SetEraseInBackground(false) was called.
    cell.style = {-1, eraseInBackground_ ? style_.bg : -1, false, false};
  }
}

}  // namespace bench
