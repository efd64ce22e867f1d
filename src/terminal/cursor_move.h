#pragma once
// The cheapest bytes that move a terminal's cursor, from the moves its description offers:
// absolute (cup, home, vpa, hpa), relative with counts (cud, cuu, cuf, cub), single steps (cud1,
// cuu1, cub1) and the carriage return, a vertical and a horizontal move combined. Pure.
#include <string>

#include "terminal/term_caps.h"

namespace fl {

struct CursorAt {
  int row = 0, column = 0;  // 1-based; row 0: unknown
  // The last column was just written and the terminal waits to wrap: only absolute horizontal
  // moves (cr, hpa, cup) say where the cursor ends, so relative ones are not used.
  bool wrapPending = false;
};

std::string CheapestMove(const TermCaps& caps, CursorAt from, int row, int column);

}  // namespace fl
