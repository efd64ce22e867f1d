#pragma once
// Frames, vertical menus and the waits for Enter that every screen uses.
#include <optional>
#include <string>

#include "console/console.h"

namespace fl {

// The double-line box: top and bottom edges, the sides, then the four corners, each run written
// with a line end; the interior is not touched. Leaves the normal colours in force.
void DrawFrame(Console& con, double left, double right, double top, double bottom);

// A double line down `column` between a frame's top and bottom edges (rows `top`, `bottom`),
// joined to both; written in the colours in force, without line ends.
void DrawDivider(Console& con, int column, int top, int bottom);

// MenuSelect's result: the position moved, chosen with Enter, left with Esc, or the menu's own
// extra key pressed.
enum MenuResult { kMenuMoved = 0, kMenuExtraKey = 1, kMenuChosen = 99, kMenuLeft = 100 };

// One key of a vertical menu: Up lowers the position by one, Down raises it, Enter and Esc end
// it, and a menu's own extra key, where it has one, returns kMenuExtraKey; every other key is
// ignored. The caller wraps the position.
MenuResult MenuSelect(Console& con, int& position, std::optional<KeyCode> extraKey = std::nullopt);

void WaitForEnter(Console& con);
// Returns Enter or Esc, whichever comes first; every other key is ignored.
KeyCode WaitForEnterOrEsc(Console& con);

// Number output through the writing rules: the number text and one blank (fit rule counted), or
// a masked number (no blank, no fit rule).
void WriteNumber(Console& con, float value, bool lineEnd = false);
void WriteMasked(Console& con, std::string_view mask, float value, bool lineEnd = false);

}  // namespace fl
