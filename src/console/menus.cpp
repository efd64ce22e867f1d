/*
 * Draws frames and dividers from box characters and reads the keys of vertical menus and of Enter
 * waits. DrawFrame rounds its edges to whole rows and columns and ends every run with a line end;
 * DrawDivider writes without line ends. The key routines loop on con.ReadKey until a key they act
 * on arrives. The number writers hand NumberText and MaskedText output to the screen.
 */
#include "console/menus.h"

#include <cmath>
#include <string>

#include "console/box_chars.h"
#include "textformat/number_text.h"

namespace fl {
namespace {

// std::nearbyint in the default rounding mode takes halves to even: 2.5 gives 2 and 3.5 gives 4.
int Whole(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

// Every run ends with a line end; one that ends in column 80 only moves to the next row.
void DrawFrame(Console& con, double leftEdge, double rightEdge, double topEdge,
               double bottomEdge) {
  int left = Whole(leftEdge), right = Whole(rightEdge);
  int top = Whole(topEdge), bottom = Whole(bottomEdge);
  con.Normal();
  // Left 1 and right 24 give 22 characters in columns 2..23; edges less than two columns apart
  // give none.
  std::string edge(size_t(std::max(right - left - 1, 0)), kBoxHorizontal);
  con.WriteAt(top, left + 1, edge, true);
  con.WriteAt(bottom, left + 1, edge, true);
  for (int row = top + 1; row <= bottom - 1; ++row)
    con.WriteAt(row, left, {&kBoxVertical, 1}, true);
  for (int row = top + 1; row <= bottom - 1; ++row)
    con.WriteAt(row, right, {&kBoxVertical, 1}, true);
  con.WriteAt(top, left, {&kBoxTopLeft, 1}, true);
  con.WriteAt(top, right, {&kBoxTopRight, 1}, true);
  con.WriteAt(bottom, right, {&kBoxBottomRight, 1}, true);
  con.WriteAt(bottom, left, {&kBoxBottomLeft, 1}, true);
}

void DrawDivider(Console& con, int column, int top, int bottom) {
  for (int row = top + 1; row <= bottom - 1; ++row) con.WriteAt(row, column, {&kBoxVertical, 1});
  con.WriteAt(top, column, {&kBoxJoinDown, 1});
  con.WriteAt(bottom, column, {&kBoxJoinUp, 1});
}

MenuResult MenuSelect(Console& con, int& position, std::optional<KeyCode> extraKey) {
  con.PlaceCursor(1, 1, false);
  for (;;) {
    KeyCode key = con.ReadKey();
    if (key == keys::Enter) return kMenuChosen;
    // Tested before Esc, so an extra key equal to Esc returns kMenuExtraKey.
    if (extraKey && key == *extraKey) return kMenuExtraKey;
    if (key == keys::Esc) return kMenuLeft;
    if (key == keys::Up) {
      --position;
      return kMenuMoved;
    }
    if (key == keys::Down) {
      ++position;
      return kMenuMoved;
    }
  }
}

void WaitForEnter(Console& con) {
  // FirstCode is 0 for extended keys, so only the ordinary Enter (13) ends the wait, never scan
  // code 13.
  while (con.ReadKey().FirstCode() != 13) {
  }
}

KeyCode WaitForEnterOrEsc(Console& con) {
  for (;;) {
    KeyCode key = con.ReadKey();
    if (key.FirstCode() == 13 || key.FirstCode() == 27) return key;
  }
}

void WriteNumber(Console& con, float value, bool lineEnd) {
  // The trailing blank is part of the text, so it counts toward the fit rule.
  con.WriteText(NumberText(value) + " ", lineEnd);
}

void WriteMasked(Console& con, std::string_view mask, float value, bool lineEnd) {
  con.screen().WriteUnfitted(MaskedText(mask, value), lineEnd);
}

}  // namespace fl
