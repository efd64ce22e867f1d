#pragma once
// The find line of the category menu and the food list: "/" opens "FIND:" and a 30-character
// field on row 24, with the words of the last search in it. Enter searches the whole database
// (the user's own foods included) and hands back the best match; Enter on the unchanged words
// hands back the next match in rank order, across categories, wrapping after the last. Row 24
// then says which match it is ("FIND: MILK   3 OF 41"), or "NO FOOD MATCHES: <words>", or why the
// words cannot be searched for; it is blanked by the next key (ClearFindRow). Esc closes the line
// and leaves everything as it was.
#include <optional>

#include "fooddb/food_browser.h"

namespace fl {

inline constexpr int kFindRow = 24;

struct FoundFood {
  long record = 0;
  int category = 0;
};

// Serves "/". Throws MissingFile{"FLFOOD.DAT"} when the food file cannot be read.
std::optional<FoundFood> FindLine(BrowseContext& ctx);

// Blanks row 24 when the find line left something on it.
void ClearFindRow(BrowseContext& ctx);

}  // namespace fl
