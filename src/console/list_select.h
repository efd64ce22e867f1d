#pragma once
// The key routine of paged lists and the two key legends drawn beside the category and food lists.
#include "console/console.h"

namespace fl {

// ListKeyCodes: 0 moved (Up/Down change the position by one), 99 Enter, 100 Esc, 98 Right,
// 97 Left, 96 PgDn, 95 PgUp, 94 End, 93 Home, 92 the key 5, 66..91 a letter A..Z (either case),
// else the first character's code + 1 (1 for other extended keys). So "[", "\", "]", "^", "_"
// and "`" give 92..97 and act as the keys with those codes.
enum ListKey {
  kListMoved = 0,
  kListHome = 93,
  kListEnd = 94,
  kListPgUp = 95,
  kListPgDn = 96,
  kListLeft = 97,
  kListRight = 98,
  kListEnter = 99,
  kListEsc = 100,
  kListFive = 92,
  kListLetterA = 66,
  kListLetterZ = 91,
};

int ListSelect(Console& con, int& position);

void ShowMenuLegend(Console& con);
void ShowListLegend(Console& con);

}  // namespace fl
