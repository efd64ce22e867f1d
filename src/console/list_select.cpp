/*
 * Turns one key of a paged list into a ListKey code. Enter and Esc are tested first, then the
 * extended keys of kListScanKeys, then the key 5. Any other key gives its first character's code
 * plus one, with lower-case letters folded to capitals. Only Up and Down change the caller's
 * position. Each legend draws its frame and text in normal colours and records in con.legendShown
 * which one is on screen (0 menu, 1 list).
 */
#include "console/list_select.h"

#include <array>

#include "console/menus.h"

namespace fl {
namespace {

// The extended keys a list acts on, tested in this order after Enter and Esc.
struct ListScanKey {
  KeyCode key;
  int code;  // kListMoved: the position moves instead
  // Added to the position on a match; only Up and Down carry a nonzero step.
  int step;
};
constexpr std::array<ListScanKey, 8> kListScanKeys = {{
    {keys::Up, kListMoved, -1},
    {keys::Down, kListMoved, +1},
    {keys::Left, kListLeft, 0},
    {keys::PgUp, kListPgUp, 0},
    {keys::PgDn, kListPgDn, 0},
    {keys::Right, kListRight, 0},
    {keys::End, kListEnd, 0},
    {keys::Home, kListHome, 0},
}};

struct LegendLine {
  int row;
  int column;
  const char* text;
};

constexpr std::array<LegendLine, 8> kMenuLegend = {{
    {1, 31, "PRESS"},
    {2, 32, "ANY"},
    {3, 32, "KEY"},
    {4, 31, "BELOW:"},
    {6, 29, "DOWN ARROW"},
    {7, 29, "  UP ARROW"},
    {9, 31, "ENTER"},
    {11, 31, " ESC"},
}};

constexpr std::array<LegendLine, 7> kListLegend = {{
    {13, 28, "RIGHT ARROW"},
    {14, 28, " LEFT ARROW"},
    {16, 31, "Pg Dn"},
    {17, 31, "Pg Up"},
    {19, 31, "HOME"},
    {21, 29, "A THRU Z"},
    {23, 32, "END"},
}};

template <size_t N>
void WriteLegend(Console& con, const std::array<LegendLine, N>& lines) {
  con.Normal();
  // No legend row is past 23, so each line end reaches row 24 at most and never scrolls the
  // screen.
  for (const LegendLine& line : lines) con.WriteAt(line.row, line.column, line.text, true);
}

int ClassifyListKey(KeyCode key, int& position) {
  if (key == keys::Enter) return kListEnter;
  if (key == keys::Esc) return kListEsc;
  for (const ListScanKey& scan : kListScanKeys) {
    if (key == scan.key) {
      position += scan.step;
      return scan.code;
    }
  }
  if (key.Is('5')) return kListFive;
  int code = key.FirstCode() + 1;
  // 'b' is 98, plus one 99, minus 32 gives 67, the same code as 'B'. Extended keys outside the
  // table have first code 0 and give 1.
  if (code > 97 && code < 124) code -= 32;  // a lower-case letter counts as its capital
  return code;
}

}  // namespace

int ListSelect(Console& con, int& position) {
  // Hides the cursor while the list waits for its key.
  con.PlaceCursor(1, 1, false);
  return ClassifyListKey(con.ReadKey(), position);
}

void ShowMenuLegend(Console& con) {
  DrawFrame(con, 1, 24, 1, 23);
  WriteLegend(con, kMenuLegend);
  con.legendShown = 0;
}

void ShowListLegend(Console& con) {
  DrawFrame(con, 42, 80, 2, 23);
  WriteLegend(con, kListLegend);
  con.legendShown = 1;
}

}  // namespace fl
