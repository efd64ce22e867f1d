/*
 * Compares the rows of a Screen with expected text, ignoring trailing blanks. On a mismatch it
 * reports each differing row and then the whole screen, framed with row numbers. ScreenIs turns a
 * golden text into the row list that RowsAre checks, and TextAt cuts text by screen column out of
 * a UTF-8 row.
 */
#include "support/screen_match.h"

#include <sstream>

namespace fl::test {
namespace {

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string Framed(const Screen& screen) {
  std::ostringstream out;
  for (int r = 1; r <= Screen::kRows; ++r) {
    // Row numbers are padded to two places, and the bars show where trailing blanks end, as in "
    // 7|...|".
    out << (r < 10 ? " " : "") << r << "|" << screen.RowText(r) << "|\n";
  }
  return out.str();
}

}  // namespace

std::string Row(const Screen& screen, int row) { return TrimRight(screen.RowText(row)); }

std::string TextAt(const Screen& screen, int row, int column, int length) {
  std::string line = screen.RowText(row);
  // RowText is UTF-8; count code points to find the columns.
  size_t start = 0, col = 1;
  auto next = [&](size_t at) {
    do ++at;
    while (at < line.size() && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80);
    return at;
  };
  while (col < size_t(column) && start < line.size()) start = next(start), ++col;
  size_t end = start;
  for (int i = 0; i < length && end < line.size(); ++i) end = next(end);
  return line.substr(start, end - start);
}

::testing::AssertionResult RowsAre(const Screen& screen,
                                   const std::vector<std::pair<int, std::string>>& rows) {
  std::ostringstream diff;
  for (const auto& [row, want] : rows) {
    std::string got = Row(screen, row);
    if (got != TrimRight(want))
      diff << "row " << row << "\n  want |" << TrimRight(want) << "|\n  got  |" << got << "|\n";
  }
  if (diff.str().empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << diff.str() << "screen:\n" << Framed(screen);
}

::testing::AssertionResult ScreenIs(const Screen& screen, const std::string& golden) {
  std::vector<std::pair<int, std::string>> rows;
  std::istringstream in(golden);
  std::string line;
  for (int r = 1; r <= Screen::kRows; ++r) {
    // Rows past the golden's last line compare as empty, and lines after the last screen row are
    // never read.
    if (!std::getline(in, line)) line.clear();
    rows.emplace_back(r, line);
  }
  return RowsAre(screen, rows);
}

}  // namespace fl::test
