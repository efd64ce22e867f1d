#pragma once
// The 25×80 text screen as a value: cells of code page 437 characters with their colours, the
// cursor, and the current colours. Pure: no terminal, no I/O. The terminal backend draws it; tests
// compare it.
//
// Writing rules, all in Write():
//  - fit rule (WriteText, WriteNumber): an item longer than the columns left on the row, with the
//    cursor not in column 1, is preceded by a line end;
//  - each character first resolves a pending wrap (cursor column 81) with a line end, is put at
//    the cursor in the current colours, and advances the column (80 → 81);
//  - line end: column 1 of the next row; on row 24 or 25 rows 1..24 scroll up one instead (row 24
//    blank in the current colours, row 25 kept) and the cursor goes to (24, 1).
// So a line end right after column 80 advances one row only.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fl {

struct Cell {
  uint8_t ch = ' ';  // code page 437
  uint8_t fg = 7;    // 0..15
  uint8_t bg = 0;    // 0..15 as set; shown with its low three bits
  bool operator==(const Cell&) const = default;
};

class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;

  Screen();

  void ClearScreen();
  void SetColors(int foreground, int background);
  // Rounds non-whole arguments to the nearest whole number, halves to even. Without `visible`
  // the cursor keeps its visibility.
  void PlaceCursor(double row, double column);
  void PlaceCursor(double row, double column, bool visible);
  void SetCursorVisible(bool visible) { cursorVisible_ = visible; }

  // WriteText: fit rule, the characters, then a line end when asked.
  void WriteText(std::string_view text, bool lineEnd = false);
  // The same without the fit rule (masked numbers).
  void WriteUnfitted(std::string_view text, bool lineEnd = false);
  void LineEnd();

  const Cell& At(int row, int column) const { return cells_[row - 1][column - 1]; }
  int CursorRow() const { return row_; }
  // The logical column, 81 while a wrap is pending; DisplayColumn() shows 80 then.
  int CursorColumn() const { return column_; }
  int DisplayColumn() const { return column_ > kCols ? kCols : column_; }
  bool CursorVisible() const { return cursorVisible_; }
  int Foreground() const { return fg_; }
  int Background() const { return bg_; }

  // Row text for tests and logs: code page 437 shown as UTF-8, 80 columns, trailing blanks kept.
  std::string RowText(int row) const;
  // All 25 rows, one per line.
  std::string Dump() const;

  bool operator==(const Screen&) const = default;

 private:
  void PutChar(uint8_t ch);
  void ScrollUp();

  std::array<std::array<Cell, kCols>, kRows> cells_;
  int row_ = 1;
  int column_ = 1;
  bool cursorVisible_ = true;
  int fg_ = 7;
  int bg_ = 0;
};

}  // namespace fl
