#pragma once
// Turns the screen model into the bytes a terminal needs, frame by frame: only the cells that
// differ from what the terminal shows, reached by the shortest cursor move (or written straight
// through a short unchanged gap), with a colour change only where the colours change (by reverse
// video where the new colours are the old ones swapped), a run of one character as the character
// and a repeat (rep), and erases (el, ech) where the terminal paints them in the background
// colour (bce). Pure: the terminal description comes in as TermCaps, the bytes go out as one
// string the caller writes at once.
//
// The window may be larger than the model: cells outside it take the model's background colour.
// A 24-row window shows rows 1 to 24 (the caller decides whether row 25 must be seen).
#include <optional>
#include <string>

#include "console/screen.h"
#include "terminal/term_caps.h"

namespace fl {

class FrameWriter {
 public:
  explicit FrameWriter(TermCaps caps) : caps_(std::move(caps)) {}

  // The bytes that make a `rows` x `cols` window show `shown`; empty when nothing changed.
  std::string Frame(const Screen& shown, int rows, int cols);
  // What the terminal shows is unknown (start, resize, return from a stop, a notice): the next
  // frame draws everything.
  void Forget();
  // The bytes that clear the window in the terminal's default colours and write `text` on its
  // first row (cut to `cols`), cursor hidden; what the terminal shows is then forgotten.
  std::string Notice(const std::string& text, int cols);

  const TermCaps& caps() const { return caps_; }

 private:
  struct Pen {
    int fg = -1;  // curses colour; -1: the terminal's default
    int bg = -1;
    bool bold = false;
    bool reverse = false;
    bool operator==(const Pen&) const = default;
  };
  struct Glyph {
    std::string bytes;
    bool lineDrawing = false;  // sent in the terminal's alternate character set
  };

  std::string Draw(const Screen& shown, int rows, int cols);
  void StartFullRedraw(const Screen& shown, int cols);
  void DrawRow(const Screen& shown, int row, int cols);
  int DrawRun(const Screen& shown, int row, int column, int cols);
  bool EraseTail(const Screen& shown, int row, int column);
  bool EraseRun(const Screen& shown, int row, int column, int last);
  bool RepeatRun(const Screen& shown, int row, int column, int last, int cols);
  std::string RepeatFor(const Glyph& glyph, int row, int length, int last) const;
  size_t RepeatCost(const Screen& shown, int row, int column, int last) const;
  void DrawMargin(int row, int cols);
  void PutGlyph(const Glyph& glyph, const Pen& pen, bool blank, int cols);
  void Advance(int cells, int cols);
  void MoveTo(int row, int column, bool forPrint);
  size_t MoveCost(int fromColumn, int row, int column) const;
  bool WriteThrough(const Screen& shown, int row, int column);
  // `blank`: only the background shows. `forErase`: the pen must paint the background as is,
  // not through reverse video.
  void SetPen(const Pen& pen, bool blank, bool forErase = false);
  struct PenChange {
    std::string bytes;
    bool reset = false;  // through sgr0, which may also reset the character set
  };
  struct PenChoice {
    PenChange change;
    Pen pen;
  };
  std::optional<PenChoice> PlanPen(const Pen& pen, bool blank, bool forErase) const;
  size_t PenCost(const Pen& pen, bool blank, bool forErase) const;
  size_t MoveInCost(int row, int column, bool forPrint) const;
  PenChange ChangePen(const Pen& to) const;
  std::string SgrFor(const Pen& from, const Pen& to) const;
  bool SameRun(const Cell& first, const Cell& other) const;
  int LastChangeOfRun(const Screen& shown, int row, int column) const;
  int NextChange(const Screen& shown, int row, int column) const;
  void SetLineDrawing(bool on);
  void SetCursorVisible(bool visible);
  Pen PenFor(const Cell& cell) const;
  Glyph GlyphFor(uint8_t code) const;
  bool Changed(const Screen& shown, int row, int column) const;

  TermCaps caps_;
  std::string out_;
  std::optional<Screen> drawn_;  // what the window's model area shows; empty: unknown
  bool staleCells_ = true;       // every cell must be written (no erase could paint them)
  std::optional<Pen> pen_;       // attributes in force; empty: unknown
  std::optional<bool> lineDrawing_;
  bool lineSetNamed_ = false;  // enacs sent since the terminal was last forgotten
  std::optional<bool> cursorVisible_;
  int row_ = 0, column_ = 0;  // the terminal's cursor; 0: unknown
  bool wrapPending_ = false;  // the last column was just written
  int rows_ = 0, cols_ = 0;   // the window the terminal shows
  int marginBg_ = -1;         // the colour the cells outside the model have; -1: not drawn
  bool allowReverse_ = true;  // colours may be shown swapped under reverse video
};

}  // namespace fl
