#pragma once
// Page arithmetic of the lists that show one category's foods 20 to a page (the food list and
// the user's food list). A page is named by r0, the record just before its first food; its rows
// are the records r0 + 1 .. up to 20, stopping before the category's end e. With f the
// category's first record and N = e - f its foods, Home, End and the middle page ("5") are
// aligned on f, while PgUp, PgDn and letters move relative to the page on screen.
#include <algorithm>

namespace fl {

inline constexpr int kPageRows = 20;

struct CategoryRange {
  long first = 0;  // f
  long end = 0;    // e: one past the last food
  long Count() const { return end - first; }
  bool Holds(long record) const { return record >= first && record < end; }
};

// Floor division for the page counts (N - 1 is -1 for an empty category).
inline long FloorDiv(long a, long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Rows of the page after r0 (0 to 20).
inline int PageRowCount(CategoryRange c, long r0) {
  return int(std::clamp(c.end - 1 - r0, 0L, long(kPageRows)));
}

inline long FirstPage(CategoryRange c) { return c.first - 1; }

// The last run of 20 counted from the category's first food.
inline long LastPage(CategoryRange c) {
  if (c.Count() <= 0) return FirstPage(c);
  return c.first - 1 + kPageRows * FloorDiv(c.Count() - 1, kPageRows);
}

// The middle one of those runs ("5").
inline long MiddlePage(CategoryRange c) {
  if (c.Count() <= 0) return FirstPage(c);
  return c.first - 1 + kPageRows * FloorDiv(FloorDiv(c.Count() - 1, kPageRows), 2);
}

// PgDn: the page after the one on screen; from the page that shows the last food, the first page.
inline long PageDown(CategoryRange c, long lastShown) {
  return lastShown == c.end - 1 ? FirstPage(c) : lastShown;
}

// PgUp: the 20 records before the page's first food; before the category, the last page.
inline long PageUp(CategoryRange c, long lastShown, int rows) {
  long r0 = lastShown - rows - kPageRows;
  return r0 + 1 < c.first ? LastPage(c) : r0;
}

}  // namespace fl
