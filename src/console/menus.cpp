#include "console/menus.h"

#include <cmath>
#include <string>

#include "textformat/number_text.h"

namespace fl {
namespace {

constexpr char kHorizontal = char(205);  // ═
constexpr char kVertical = char(186);    // ║
constexpr char kTopLeft = char(201);     // ╔
constexpr char kTopRight = char(187);    // ╗
constexpr char kBottomRight = char(188); // ╝
constexpr char kBottomLeft = char(200);  // ╚

int Whole(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

// Every run ends with a line end; one that ends in column 80 only moves to the next row.
void DrawFrame(Console& con, double leftEdge, double rightEdge, double topEdge,
               double bottomEdge) {
  int left = Whole(leftEdge), right = Whole(rightEdge);
  int top = Whole(topEdge), bottom = Whole(bottomEdge);
  con.Normal();
  std::string edge(size_t(std::max(right - left - 1, 0)), kHorizontal);
  con.WriteAt(top, left + 1, edge, true);
  con.WriteAt(bottom, left + 1, edge, true);
  for (int row = top + 1; row <= bottom - 1; ++row) con.WriteAt(row, left, {&kVertical, 1}, true);
  for (int row = top + 1; row <= bottom - 1; ++row) con.WriteAt(row, right, {&kVertical, 1}, true);
  con.WriteAt(top, left, {&kTopLeft, 1}, true);
  con.WriteAt(top, right, {&kTopRight, 1}, true);
  con.WriteAt(bottom, right, {&kBottomRight, 1}, true);
  con.WriteAt(bottom, left, {&kBottomLeft, 1}, true);
}

MenuResult MenuSelect(Console& con, int& position) {
  con.PlaceCursor(1, 1, false);
  for (;;) {
    KeyCode key = con.ReadKey();
    if (key == keys::Enter) return kMenuChosen;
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
  con.WriteText(NumberText(value) + " ", lineEnd);
}

void WriteMasked(Console& con, std::string_view mask, float value, bool lineEnd) {
  con.screen().WriteUnfitted(MaskedText(mask, value), lineEnd);
}

}  // namespace fl
