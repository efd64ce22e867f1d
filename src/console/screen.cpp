#include "console/screen.h"

#include <cmath>

#include "console/cp437.h"

namespace fl {
namespace {

// Positions given as non-whole numbers round to the nearest whole number, halves to even.
int RoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

Screen::Screen() { ClearScreen(); }

void Screen::ClearScreen() {
  Cell blank{' ', uint8_t(fg_), uint8_t(bg_)};
  for (auto& row : cells_) row.fill(blank);
  row_ = 1;
  column_ = 1;
}

void Screen::SetColors(int foreground, int background) {
  fg_ = foreground & 0x0F;
  bg_ = background & 0x0F;
}

void Screen::PlaceCursor(double row, double column) {
  row_ = RoundHalfEven(row);
  column_ = RoundHalfEven(column);
  // The program never places the cursor off the screen; keep the model safe if it ever did.
  if (row_ < 1) row_ = 1;
  if (row_ > kRows) row_ = kRows;
  if (column_ < 1) column_ = 1;
  if (column_ > kCols) column_ = kCols;
}

void Screen::PlaceCursor(double row, double column, bool visible) {
  PlaceCursor(row, column);
  cursorVisible_ = visible;
}

void Screen::WriteText(std::string_view text, bool lineEnd) {
  bool tooLong = column_ + int(text.size()) - 1 > kCols;
  if (tooLong && column_ != 1) LineEnd();
  WriteUnfitted(text, lineEnd);
}

void Screen::WriteUnfitted(std::string_view text, bool lineEnd) {
  for (char c : text) PutChar(static_cast<uint8_t>(c));
  if (lineEnd) LineEnd();
}

void Screen::PutChar(uint8_t ch) {
  if (column_ > kCols) LineEnd();  // the pending wrap after column 80
  cells_[row_ - 1][column_ - 1] = Cell{ch, uint8_t(fg_), uint8_t(bg_)};
  ++column_;
}

void Screen::LineEnd() {
  column_ = 1;
  if (row_ >= kRows - 1) {
    ScrollUp();
    row_ = kRows - 1;
  } else {
    ++row_;
  }
}

// Rows 1..24 move up one; row 24 becomes blank in the current colours; row 25 is kept.
void Screen::ScrollUp() {
  for (int r = 0; r < kRows - 2; ++r) cells_[r] = cells_[r + 1];
  cells_[kRows - 2].fill(Cell{' ', uint8_t(fg_), uint8_t(bg_)});
}

std::string Screen::RowText(int row) const {
  std::string out;
  for (const Cell& cell : cells_[row - 1]) AppendUtf8(out, cell.ch);
  return out;
}

std::string Screen::Dump() const {
  std::string out;
  for (int r = 1; r <= kRows; ++r) out += RowText(r) + "\n";
  return out;
}

}  // namespace fl
