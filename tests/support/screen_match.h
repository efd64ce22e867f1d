#pragma once
// Golden-screen comparison: a failing comparison prints both screens.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/screen.h"

namespace fl::test {

// Row text with trailing blanks trimmed (box characters as UTF-8).
std::string Row(const Screen& screen, int row);

// Each pair is (row, expected text of that row, trailing blanks trimmed).
::testing::AssertionResult RowsAre(const Screen& screen,
                                   const std::vector<std::pair<int, std::string>>& rows);
// All 25 rows; `golden` holds 25 lines (trailing blanks trimmed, missing lines are empty rows).
::testing::AssertionResult ScreenIs(const Screen& screen, const std::string& golden);

// A screen row from texts placed at their columns (from 1), trailing blanks trimmed as Row trims
// them.
inline std::string Line(std::initializer_list<std::pair<int, std::string_view>> items) {
  std::string row;
  for (const auto& [column, text] : items) {
    size_t at = size_t(column - 1);
    if (row.size() < at + text.size()) row.resize(at + text.size(), ' ');
    row.replace(at, text.size(), text);
  }
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

// The text at (row, column) of the given length, as on screen.
std::string TextAt(const Screen& screen, int row, int column, int length);

}  // namespace fl::test
