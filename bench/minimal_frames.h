#pragma once
// The fewest bytes that turn what a terminal shows into the next screen, found by a search over
// every operation the terminal's description declares, independently of the program's own frame
// writer, so the benchmark's ratio measures the writer against a true lower bound.
//
// The cost model: the screen is drawn row by row, each row left to right (the cursor never goes
// back within a row); a cell is settled by printing its character with a pen (SGR state) that
// shows its colours, by repeating the character just printed (rep), or by an erase in the
// current background (ech, el, or clear for the whole screen, where the description has bce);
// an unchanged cell may be passed by any declared cursor move (cup, home, vpa, hpa, cud/cud1,
// cuu/cuu1, cuf, cub/cub1, cr, each with default parameters left out) or printed again. A pen
// change is one SGR: the changed parameters, or a reset (empty parameter) and the new ones;
// reverse video (rev, and SGR 27 where rmso is it) shows the colours swapped. After the last
// column the next character prints at the start of the next row for free. Cursor visibility
// costs civis/cnorm when it changes.
//
// Dynamic programming per row over (column, pen, "a character was just printed") gives the
// exact minimum of this model for each frame; rows are joined over every end column and pen.
#include <string>
#include <vector>

#include "terminal_screen.h"

namespace bench {

// The terminal description's strings the search prices operations with.
struct TermStrings {
  bool bce = false;
  std::string cup, home, hpa, vpa, cuf, cub, cub1, cud, cud1, cuu, cuu1, cr;
  std::string el, ech, rep, clear, civis, cnorm;
  std::string sgr0, setaf, setab, bold, rev, smso, rmso;
  static TermStrings Load(const std::string& term);
};

class MinimalFrames {
 public:
  explicit MinimalFrames(TermStrings strings) : t_(std::move(strings)) {}
  // The fewest bytes from `before` (its cursor and pen are the terminal's; with `known` false
  // they are unknown, as after a resize or at start-up) to `after`.
  size_t Frame(const EmulatedScreen& before, const EmulatedScreen& after, bool known = true) const;

 private:
  struct Solver;
  TermStrings t_;
};

}  // namespace bench
