#include "terminal/frame_writer.h"

#include <algorithm>
#include <array>

#include "console/cp437.h"

namespace fl {
namespace {

constexpr int kModelRows = Screen::kRows;
constexpr int kModelCols = Screen::kCols;
// A gap of unchanged cells is written through only when it is this short: longer ones are
// always dearer than a move.
constexpr int kLongestGap = 6;

// The double-line box characters in a locale that cannot encode them: the terminal's line-drawing
// set (its VT100 letter), else plain ASCII.
struct LineGlyph {
  uint8_t code;
  char vt100;
  char ascii;
};
constexpr std::array<LineGlyph, 9> kLineGlyphs{{
    {186, 'x', '|'},
    {187, 'k', '+'},
    {188, 'j', '+'},
    {200, 'm', '+'},
    {201, 'l', '+'},
    {202, 'v', '+'},
    {203, 'w', '+'},
    {205, 'q', '-'},
    {206, 'n', '+'},
}};

std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

}  // namespace

void FrameWriter::Forget() {
  drawn_.reset();
  staleCells_ = true;
  pen_.reset();
  lineDrawing_.reset();
  lineSetNamed_ = false;
  cursorVisible_.reset();
  row_ = column_ = 0;
  wrapPending_ = false;
  marginBg_ = -1;
}

std::string FrameWriter::Notice(const std::string& text, int cols) {
  Forget();
  std::string out = caps_.sgr0 + caps_.clear + text.substr(0, size_t(std::max(cols, 0)));
  out += caps_.civis;
  cursorVisible_ = false;
  rows_ = cols_ = 0;  // the next frame starts afresh
  return out;
}

std::string FrameWriter::Frame(const Screen& shown, int rows, int cols) {
  if (rows != rows_ || cols != cols_) {
    Forget();
    rows_ = rows;
    cols_ = cols;
  }
  // Where the terminal erases in the background colour, clearing the screen and drawing what is
  // not blank may be shorter than the difference (a screen replaced by another): take the shorter.
  if (!drawn_ || !caps_.bce || caps_.clear.empty()) return Draw(shown, rows, cols);
  FrameWriter cleared = *this;
  cleared.drawn_.reset();
  std::string difference = Draw(shown, rows, cols);
  std::string redrawn = cleared.Draw(shown, rows, cols);
  if (redrawn.size() >= difference.size()) return difference;
  *this = std::move(cleared);
  return redrawn;
}

std::string FrameWriter::Draw(const Screen& shown, int rows, int cols) {
  out_.clear();
  // Hidden before anything is drawn, shown only once the cursor is in place.
  if (!shown.CursorVisible()) SetCursorVisible(false);
  if (!drawn_) StartFullRedraw(shown, cols);
  const int shownRows = std::min(rows, kModelRows);
  const int margin = PenFor(Cell{' ', 7, static_cast<uint8_t>(shown.Background())}).bg;
  const bool drawMargin = (cols > kModelCols || rows > kModelRows) && marginBg_ != margin;
  for (int row = 1; row <= shownRows; ++row) {
    DrawRow(shown, row, cols);
    if (drawMargin) DrawMargin(row, cols);
  }
  if (drawMargin) {
    for (int row = kModelRows + 1; row <= rows; ++row) DrawMargin(row, cols);
    marginBg_ = margin;
  }
  drawn_ = shown;
  staleCells_ = false;
  if (shown.CursorVisible()) {
    MoveTo(shown.CursorRow(), shown.DisplayColumn(), false);
    SetCursorVisible(true);
  }
  return std::move(out_);
}

// With bce the whole window is cleared in the colour most cells have and only the rest drawn;
// without it an erase would paint the terminal's own default colour, so every cell is written.
void FrameWriter::StartFullRedraw(const Screen& shown, int cols) {
  drawn_ = shown;
  staleCells_ = true;
  marginBg_ = -1;
  std::array<int, 8> counts{};
  for (int row = 1; row <= kModelRows; ++row)
    for (int column = 1; column <= kModelCols; ++column) ++counts[shown.At(row, column).bg & 7];
  const auto background =
      static_cast<uint8_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
  const Pen pen = PenFor(Cell{' ', 7, background});
  if (!caps_.bce || caps_.clear.empty() || pen.reverse) return;
  SetPen(pen, true);
  out_ += caps_.clear;
  row_ = column_ = 1;
  wrapPending_ = false;
  Screen cleared;
  cleared.SetColors(7, background);
  cleared.ClearScreen();
  drawn_ = cleared;
  staleCells_ = false;
  if (cols >= kModelCols) marginBg_ = pen.bg;
}

bool FrameWriter::Changed(const Screen& shown, int row, int column) const {
  if (staleCells_) return true;
  const Cell& was = drawn_->At(row, column);
  const Cell& now = shown.At(row, column);
  if (was == now) return false;
  const Pen before = PenFor(was), after = PenFor(now);
  if (was.ch != now.ch || before.reverse != after.reverse) return true;
  // A blank shows its background only.
  if (now.ch == ' ' && !after.reverse) return before.bg != after.bg;
  return !(before == after);
}

void FrameWriter::DrawRow(const Screen& shown, int row, int cols) {
  for (int column = 1; column <= kModelCols; ++column) {
    if (!Changed(shown, row, column)) continue;
    if (EraseTail(shown, row, column)) return;
    if (!WriteThrough(shown, row, column)) MoveTo(row, column, true);
    const Cell& cell = shown.At(row, column);
    PutGlyph(GlyphFor(cell.ch), PenFor(cell), cell.ch == ' ', cols);
  }
}

// From `column` to the end of the row everything is blank in one colour: with bce one erase to
// the end of the line paints it, when that is shorter than writing the changed cells.
bool FrameWriter::EraseTail(const Screen& shown, int row, int column) {
  if (!caps_.bce || caps_.el.empty() || staleCells_) return false;
  const Pen pen = PenFor(shown.At(row, column));
  if (pen.reverse) return false;
  // In a wider window the erase reaches the margin too: only where it has the same colour.
  if (cols_ > kModelCols && marginBg_ != pen.bg) return false;
  size_t changed = 0;
  for (int c = column; c <= kModelCols; ++c) {
    const Cell& cell = shown.At(row, c);
    if (cell.ch != ' ' || PenFor(cell).bg != pen.bg || PenFor(cell).reverse) return false;
    if (Changed(shown, row, c)) ++changed;
  }
  if (changed <= caps_.el.size()) return false;
  MoveTo(row, column, false);
  SetPen(pen, true);
  out_ += caps_.el;
  return true;
}

// The cells of `row` outside the model (all of it below row 25) in the model's background.
void FrameWriter::DrawMargin(int row, int cols) {
  const int first = row <= kModelRows ? kModelCols + 1 : 1;
  if (first > cols) return;
  const Pen pen = PenFor(Cell{' ', 7, static_cast<uint8_t>(drawn_->Background())});
  if (caps_.bce && !caps_.el.empty() && !pen.reverse) {
    MoveTo(row, first, false);
    SetPen(pen, true);
    out_ += caps_.el;
    return;
  }
  const Glyph blank{" ", false};
  MoveTo(row, first, true);
  for (int column = first; column <= cols; ++column) PutGlyph(blank, pen, true, cols);
}

void FrameWriter::PutGlyph(const Glyph& glyph, const Pen& pen, bool blank, int cols) {
  // Without xenl, writing the last cell of the window scrolls it: that cell is left as it is.
  if (caps_.am && !caps_.xenl && row_ == rows_ && column_ == cols) return;
  SetPen(pen, blank);
  SetLineDrawing(glyph.lineDrawing);
  out_ += glyph.bytes;
  if (column_ < cols) {
    ++column_;
  } else if (caps_.am && caps_.xenl) {
    wrapPending_ = true;  // the cursor waits at the last column; relative moves are unsafe
  } else if (caps_.am) {
    ++row_;
    column_ = 1;
  }
}

// The shortest of the moves the terminal offers.
void FrameWriter::MoveTo(int row, int column, bool forPrint) {
  // After the last column the next character wraps to the next row by itself.
  if (forPrint && wrapPending_ && caps_.am && row == row_ + 1 && column == 1) {
    row_ = row;
    column_ = 1;
    wrapPending_ = false;
    return;
  }
  if (!wrapPending_ && row == row_ && column == column_) return;
  std::string best = Param(caps_.cup, row - 1, column - 1);
  auto consider = [&best](std::string candidate) {
    if (!candidate.empty() && candidate.size() < best.size()) best = std::move(candidate);
  };
  if (row == row_) {
    consider(Param(caps_.hpa, column - 1));
    if (column == 1) consider(caps_.cr);
    if (!wrapPending_ && column > column_) consider(Param(caps_.cuf, column - column_));
    if (!wrapPending_ && column == column_ - 1) consider(caps_.cub1);
  }
  if (row_ > 0 && row == row_ + 1 && column == 1 && !caps_.cr.empty() && !caps_.cud1.empty())
    consider(caps_.cr + caps_.cud1);
  out_ += best;
  row_ = row;
  column_ = column;
  wrapPending_ = false;
}

// Reaches `column` by writing the unchanged cells before it again, when they are few, need no
// colour change and cost fewer bytes than a move.
bool FrameWriter::WriteThrough(const Screen& shown, int row, int column) {
  if (row != row_ || wrapPending_ || column_ <= 0 || column_ >= column || !pen_) return false;
  if (column - column_ > kLongestGap) return false;
  std::string bytes;
  for (int c = column_; c < column; ++c) {
    const Cell& cell = shown.At(row, c);
    const Pen pen = PenFor(cell);
    const bool blankAlike = cell.ch == ' ' && !pen.reverse && !pen_->reverse && pen.bg == pen_->bg;
    const Glyph glyph = GlyphFor(cell.ch);
    if (!(pen == *pen_) && !blankAlike) return false;
    if (glyph.lineDrawing != lineDrawing_.value_or(false)) return false;
    bytes += glyph.bytes;
  }
  const size_t before = out_.size();
  MoveTo(row, column, true);
  const size_t moveBytes = out_.size() - before;
  if (bytes.size() >= moveBytes) return true;  // the move is written: it is the cheaper way
  out_.resize(before);
  out_ += bytes;
  column_ = column;
  return true;
}

void FrameWriter::SetPen(const Pen& pen, bool blank) {
  if (pen_ && *pen_ == pen) return;
  if (pen_ && blank && !pen.reverse && !pen_->reverse && pen_->bg == pen.bg) return;
  Pen from;
  if (!pen_ || (pen_->bold && !pen.bold) || (pen_->reverse && !pen.reverse)) {
    out_ += caps_.sgr0;  // the only way back from bold or reverse
    if (!caps_.unicode) lineDrawing_.reset();
  } else {
    from = *pen_;
  }
  std::string sgr;
  if (pen.fg >= 0 && pen.fg != from.fg) sgr = MergeSgr(sgr, Param(caps_.setaf, pen.fg));
  if (pen.bg >= 0 && pen.bg != from.bg) sgr = MergeSgr(sgr, Param(caps_.setab, pen.bg));
  if (pen.bold && !from.bold) sgr = MergeSgr(sgr, caps_.bold);
  if (pen.reverse && !from.reverse) sgr = MergeSgr(sgr, caps_.rev);
  out_ += sgr;
  pen_ = pen;
}

void FrameWriter::SetLineDrawing(bool on) {
  if (caps_.unicode || lineDrawing_ == on) return;
  if (on && !lineSetNamed_) {
    out_ += caps_.enacs;
    lineSetNamed_ = true;
  }
  out_ += on ? caps_.smacs : caps_.rmacs;
  lineDrawing_ = on;
}

void FrameWriter::SetCursorVisible(bool visible) {
  if (cursorVisible_ == visible) return;
  out_ += visible ? caps_.cnorm : caps_.civis;
  cursorVisible_ = visible;
}

FrameWriter::Pen FrameWriter::PenFor(const Cell& cell) const {
  const CellStyle style = StyleFor(caps_.colorMode, cell.fg, cell.bg);
  if (caps_.colorMode == ColorMode::kMono) return Pen{-1, -1, style.bold, style.reverse};
  const CursesPair colors = PairColors(caps_.colorMode, style.pair);
  return Pen{colors.fg, colors.bg, style.bold, false};
}

FrameWriter::Glyph FrameWriter::GlyphFor(uint8_t code) const {
  if (code >= 32 && code <= 126) return {std::string(1, static_cast<char>(code)), false};
  if (caps_.unicode) return {Utf8(Cp437ToUnicode(code)), false};
  for (const LineGlyph& line : kLineGlyphs) {
    if (line.code != code) continue;
    for (size_t i = 0; i + 1 < caps_.acsc.size(); i += 2) {
      if (caps_.acsc[i] == line.vt100 && !caps_.smacs.empty())
        return {std::string(1, caps_.acsc[i + 1]), true};
    }
    return {std::string(1, line.ascii), false};
  }
  return {"?", false};
}

}  // namespace fl
