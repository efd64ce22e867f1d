#include "terminal/frame_writer.h"

#include <algorithm>
#include <array>
#include <vector>

#include "console/cp437.h"
#include "terminal/cursor_move.h"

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

// The colours a pen shows: reverse video with both colours set is the two swapped.
template <typename Pen>
Pen Shown(const Pen& pen) {
  if (!pen.reverse || pen.fg < 0 || pen.bg < 0) return pen;
  return Pen{pen.bg, pen.fg, pen.bold, false};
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
  // The choices made cell by cell cannot see ahead: a highlight drawn in reverse video may force
  // a dearer colour change for the erase after it, and clearing the screen (where the terminal
  // erases in the background colour) may beat the difference when one screen replaces another.
  // Each way is drawn, and the shortest kept.
  std::optional<FrameWriter> best;
  std::string bestBytes;
  for (const bool clear : {false, true}) {
    if (clear && (!drawn_ || !caps_.bce || caps_.clear.empty())) continue;
    for (const bool reverse : {true, false}) {
      if (!reverse && caps_.rev.empty()) continue;
      FrameWriter attempt = *this;
      if (clear) attempt.drawn_.reset();
      attempt.allowReverse_ = reverse;
      std::string bytes = attempt.Draw(shown, rows, cols);
      if (best && bytes.size() >= bestBytes.size()) continue;
      best = std::move(attempt);
      bestBytes = std::move(bytes);
    }
  }
  *this = std::move(*best);
  return bestBytes;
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
    // Writing the cells before the cursor again may be shorter than moving over them.
    if (!WriteThrough(shown, shown.CursorRow(), shown.DisplayColumn()))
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
  SetPen(pen, true, true);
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
    column = DrawRun(shown, row, column, cols);
  }
}

// Draws the changed cell at `column`, or the run of like cells it starts when one erase or one
// repeat draws the run in fewer bytes; returns the last column drawn.
int FrameWriter::DrawRun(const Screen& shown, int row, int column, int cols) {
  const int last = LastChangeOfRun(shown, row, column);
  if (last > column &&
      (EraseRun(shown, row, column, last) || RepeatRun(shown, row, column, last, cols)))
    return last;
  if (!WriteThrough(shown, row, column)) MoveTo(row, column, true);
  const Cell& cell = shown.At(row, column);
  PutGlyph(GlyphFor(cell.ch), PenFor(cell), cell.ch == ' ', cols);
  return column;
}

// Cells that look the same drawn with one pen: the same character and colours, or blanks on the
// same background.
bool FrameWriter::SameRun(const Cell& first, const Cell& other) const {
  if (first.ch != other.ch) return false;
  const Pen a = PenFor(first), b = PenFor(other);
  if (first.ch == ' ' && !a.reverse && !b.reverse) return a.bg == b.bg;
  return a == b;
}

// The last changed cell of the run of like cells that starts at `column`.
int FrameWriter::LastChangeOfRun(const Screen& shown, int row, int column) const {
  int last = column;
  for (int c = column + 1; c <= kModelCols; ++c) {
    if (!SameRun(shown.At(row, column), shown.At(row, c))) break;
    if (Changed(shown, row, c)) last = c;
  }
  return last;
}

// The first changed cell of `row` from `column` on; 0 when there is none.
int FrameWriter::NextChange(const Screen& shown, int row, int column) const {
  for (int c = column; c <= kModelCols; ++c)
    if (Changed(shown, row, c)) return c;
  return 0;
}

// The bytes MoveTo would write.
size_t FrameWriter::MoveInCost(int row, int column, bool forPrint) const {
  if (forPrint && wrapPending_ && caps_.am && row == row_ + 1 && column == 1) return 0;
  return CheapestMove(caps_, CursorAt{row_, column_, wrapPending_}, row, column).size();
}

// The bytes of the cheapest move from `fromColumn` of `row` to `column` of it; 0 for no move.
size_t FrameWriter::MoveCost(int fromColumn, int row, int column) const {
  if (column == 0) return 0;
  return CheapestMove(caps_, CursorAt{row, fromColumn, false}, row, column).size();
}

// A run of blanks erased at once (ech), where the terminal erases in the background colour and
// that is shorter than writing the blanks: ech leaves the cursor at the run's start.
bool FrameWriter::EraseRun(const Screen& shown, int row, int column, int last) {
  const Cell& cell = shown.At(row, column);
  const Pen pen = PenFor(cell);
  if (cell.ch != ' ' || !caps_.bce || caps_.ech.empty() || staleCells_ || pen.reverse) return false;
  const int length = last - column + 1;
  const std::string erase = Param(caps_.ech, length);
  const int next = NextChange(shown, row, last + 1);
  const size_t erased = MoveInCost(row, column, false) + PenCost(pen, true, true) + erase.size() +
                        MoveCost(column, row, next);
  const size_t written = MoveInCost(row, column, true) + PenCost(pen, true, false) +
                         size_t(length) + MoveCost(last + 1, row, next);
  if (erase.empty() || erased >= std::min(written, RepeatCost(shown, row, column, last)))
    return false;
  MoveTo(row, column, false);
  SetPen(pen, true, true);
  out_ += erase;
  return true;
}

// The repeat for a run of one character (rep): empty where it cannot be used. Not for the
// line-drawing set, whose characters some terminals would repeat as the letters they were sent
// as, nor over the last cell of a terminal that scrolls when it is written.
std::string FrameWriter::RepeatFor(const Glyph& glyph, int row, int length, int last) const {
  if (glyph.lineDrawing || caps_.rep.empty()) return {};
  if (caps_.am && !caps_.xenl && row == rows_ && last == cols_) return {};
  return RepeatLast(caps_.rep, length - 1);
}

// The bytes RepeatRun would write for the run, with the move to what follows it on the row.
size_t FrameWriter::RepeatCost(const Screen& shown, int row, int column, int last) const {
  const Cell& cell = shown.At(row, column);
  const Glyph glyph = GlyphFor(cell.ch);
  const std::string repeat = RepeatFor(glyph, row, last - column + 1, last);
  if (repeat.empty()) return std::string::npos;
  return MoveInCost(row, column, true) + PenCost(PenFor(cell), cell.ch == ' ', false) +
         glyph.bytes.size() + repeat.size() +
         MoveCost(last + 1, row, NextChange(shown, row, last + 1));
}

// A run of one character written once and repeated, where that is shorter than writing it.
bool FrameWriter::RepeatRun(const Screen& shown, int row, int column, int last, int cols) {
  const Cell& cell = shown.At(row, column);
  const Glyph glyph = GlyphFor(cell.ch);
  const int length = last - column + 1;
  const std::string repeat = RepeatFor(glyph, row, length, last);
  if (repeat.empty() || glyph.bytes.size() + repeat.size() >= glyph.bytes.size() * size_t(length))
    return false;
  if (!WriteThrough(shown, row, column)) MoveTo(row, column, true);
  PutGlyph(glyph, PenFor(cell), cell.ch == ' ', cols);
  out_ += repeat;
  Advance(length - 1, cols);
  return true;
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
  SetPen(pen, true, true);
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
    SetPen(pen, true, true);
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
  Advance(1, cols);
}

// The cursor after `cells` characters were printed.
void FrameWriter::Advance(int cells, int cols) {
  column_ += cells;
  if (column_ <= cols) return;
  if (caps_.am && caps_.xenl) {
    column_ = cols;
    wrapPending_ = true;  // the cursor waits at the last column; relative moves are unsafe
  } else if (caps_.am) {
    ++row_;
    column_ = 1;
  } else {
    column_ = cols;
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
  out_ += CheapestMove(caps_, CursorAt{row_, column_, wrapPending_}, row, column);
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
  const Pen inForce = Shown(*pen_);
  for (int c = column_; c < column; ++c) {
    const Cell& cell = shown.At(row, c);
    const Pen pen = PenFor(cell);
    const bool blankAlike =
        cell.ch == ' ' && !pen.reverse && !inForce.reverse && pen.bg == inForce.bg;
    const Glyph glyph = GlyphFor(cell.ch);
    if (!(pen == inForce) && !blankAlike) return false;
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

void FrameWriter::SetPen(const Pen& pen, bool blank, bool forErase) {
  std::optional<PenChoice> plan = PlanPen(pen, blank, forErase);
  if (!plan) return;
  out_ += plan->change.bytes;
  if (plan->change.reset && !caps_.unicode) lineDrawing_.reset();
  pen_ = plan->pen;
}

size_t FrameWriter::PenCost(const Pen& pen, bool blank, bool forErase) const {
  const std::optional<PenChoice> plan = PlanPen(pen, blank, forErase);
  return plan ? plan->change.bytes.size() : 0;
}

// The cheapest pen that shows `pen`; nothing when the pen in force serves.
std::optional<FrameWriter::PenChoice> FrameWriter::PlanPen(const Pen& pen, bool blank,
                                                           bool forErase) const {
  if (pen_) {
    const Pen inForce = Shown(*pen_);
    if (forErase && !pen_->reverse && pen_->bg == pen.bg) return std::nullopt;
    if (!forErase && inForce == pen) return std::nullopt;
    // A blank shows its background only.
    if (!forErase && blank && !pen.reverse && !inForce.reverse && inForce.bg == pen.bg)
      return std::nullopt;
  }
  // The pens that show `pen`: itself, the same colours swapped under reverse video, and for a
  // blank the pen in force with only its background changed.
  std::vector<Pen> candidates{pen};
  const bool colours = caps_.colorMode != ColorMode::kMono && pen.fg >= 0 && pen.bg >= 0;
  if (colours && allowReverse_ && !forErase && !pen.bold && !caps_.rev.empty())
    candidates.push_back(Pen{pen.bg, pen.fg, false, true});
  if (blank && pen_ && !pen_->reverse && !pen.reverse)
    candidates.push_back(Pen{pen_->fg, pen.bg, pen_->bold, false});
  PenChoice best{ChangePen(pen), pen};
  for (size_t i = 1; i < candidates.size(); ++i) {
    PenChange change = ChangePen(candidates[i]);
    if (change.bytes.size() >= best.change.bytes.size()) continue;
    best = PenChoice{std::move(change), candidates[i]};
  }
  return best;
}

// The bytes that change the pen in force to `to`: the attributes that differ, or a reset and
// what `to` needs, whichever is shorter. Bold is left only by a reset, reverse video by one where
// the description has no way out of it alone.
FrameWriter::PenChange FrameWriter::ChangePen(const Pen& to) const {
  if (!pen_) return {caps_.sgr0 + SgrFor(Pen{}, to), true};
  PenChange best;
  bool found = false;
  if (!(pen_->bold && !to.bold) && !(pen_->reverse && !to.reverse && caps_.exitReverse.empty())) {
    best.bytes = SgrFor(*pen_, to);
    found = true;
  }
  // With the box characters sent as themselves the character set is never shifted, so the
  // reset's SGR alone serves, merged with what follows ("\e[;34;47m").
  const bool plainReset = caps_.unicode && caps_.sgr0.find("\x1b[m") != std::string::npos;
  PenChange reset{
      plainReset ? MergeSgr("\x1b[m", SgrFor(Pen{}, to)) : caps_.sgr0 + SgrFor(Pen{}, to), true};
  if (!found || reset.bytes.size() < best.bytes.size()) best = std::move(reset);
  return best;
}

// The SGR that takes `from` to `to` without a reset.
std::string FrameWriter::SgrFor(const Pen& from, const Pen& to) const {
  std::string sgr;
  if (to.fg >= 0 && to.fg != from.fg) sgr = MergeSgr(sgr, Param(caps_.setaf, to.fg));
  if (to.bg >= 0 && to.bg != from.bg) sgr = MergeSgr(sgr, Param(caps_.setab, to.bg));
  if (to.bold && !from.bold) sgr = MergeSgr(sgr, caps_.bold);
  if (to.reverse && !from.reverse) sgr = MergeSgr(sgr, caps_.rev);
  if (from.reverse && !to.reverse) sgr = MergeSgr(sgr, caps_.exitReverse);
  return sgr;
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
  if (caps_.unicode) {
    std::string text;
    AppendUtf8(text, code);
    return {text, false};
  }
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
