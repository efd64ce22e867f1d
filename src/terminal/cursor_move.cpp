#include "terminal/cursor_move.h"

#include <vector>

namespace fl {
namespace {

// The ways to reach `row` from `from` keeping the column; "" for no move at all.
std::vector<std::string> VerticalMoves(const TermCaps& caps, CursorAt from, int row) {
  if (row == from.row) return {""};
  std::vector<std::string> moves{Param(caps.vpa, row - 1)};
  const int down = row - from.row;
  if (down == 1 && (caps.pureLineFeed || caps.cud1 != "\n")) moves.push_back(caps.cud1);
  if (down > 0) moves.push_back(Param(caps.cud, down));
  if (down == -1) moves.push_back(caps.cuu1);
  if (down < 0) moves.push_back(Param(caps.cuu, -down));
  return moves;
}

// The ways to reach `column` on the row the vertical move left the cursor on.
std::vector<std::string> HorizontalMoves(const TermCaps& caps, CursorAt from, int column) {
  std::vector<std::string> moves{Param(caps.hpa, column - 1)};
  if (column == 1) moves.push_back(caps.cr);
  if (from.wrapPending) return moves;
  if (column == from.column) moves.push_back("");
  if (column > from.column) moves.push_back(Param(caps.cuf, column - from.column));
  if (column == from.column - 1) moves.push_back(caps.cub1);
  if (column < from.column) moves.push_back(Param(caps.cub, from.column - column));
  return moves;
}

}  // namespace

std::string CheapestMove(const TermCaps& caps, CursorAt from, int row, int column) {
  if (!from.wrapPending && from.row == row && from.column == column) return {};
  std::string best = Param(caps.cup, row - 1, column - 1);
  auto consider = [&best](const std::string& candidate) {
    if (candidate.size() < best.size()) best = candidate;
  };
  if (row == 1 && column == 1 && !caps.home.empty()) consider(caps.home);
  if (from.row <= 0 || from.column <= 0) return best;
  for (const std::string& vertical : VerticalMoves(caps, from, row)) {
    // An absent capability is an empty string: only "no move" may be empty.
    if (vertical.empty() && row != from.row) continue;
    for (const std::string& horizontal : HorizontalMoves(caps, from, column)) {
      const bool stays = column == from.column && !from.wrapPending;
      if (horizontal.empty() && !stays) continue;
      if (vertical.empty() && horizontal.empty()) continue;
      consider(vertical + horizontal);
    }
  }
  return best;
}

}  // namespace fl
