/*
 * Checks the CSV reader by feeding text in pieces of several sizes to a handler that records each
 * row as "line: field|field", then comparing those rows and the outcome that Finish returns. Good
 * text must give the same rows and Done at every piece size. Bad text, read with small limits,
 * must fail at the stated line, with a message that starts with the given words and with only the
 * rows that came before the fault. Further tests cover a handler that stops reading, a pipe
 * descriptor, and a long run of bytes with no line end.
 */
#include "textformat/csv_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace fl {
namespace {

// A row as "line: field|field|field".
using Rows = std::vector<std::string>;

std::string Show(const CsvRow& row) {
  std::string text = std::to_string(row.line) + ":";
  for (size_t i = 0; i < row.fields.size(); ++i) text += (i ? "|" : " ") + row.fields[i];
  return text;
}

struct Collected {
  Rows rows;
  CsvOutcome outcome;
};

// Feeds `text` in pieces of `step` bytes, so that every way a piece can end is met.
Collected Parse(std::string_view text, size_t step, CsvLimits limits = {}) {
  Collected got;
  CsvReader reader(
      [&](const CsvRow& row) {
        got.rows.push_back(Show(row));
        return true;
      },
      limits);
  // substr clamps the last piece, so a step larger than the text feeds it whole in one call. Empty
  // text means no Feed at all, only Finish.
  for (size_t at = 0; at < text.size(); at += step) reader.Feed(text.substr(at, step));
  // Finish has to close the last row itself, because text such as "a" has no line end to close it.
  got.outcome = reader.Finish();
  return got;
}

struct GoodCase {
  std::string name;
  std::string text;
  Rows rows;
};

void PrintTo(const GoodCase& c, std::ostream* os) {
  *os << c.name;
}

class CsvGoodText : public testing::TestWithParam<GoodCase> {};

TEST_P(CsvGoodText, GivesTheRowsWithTheirLines) {
  // Steps of 1, 2 and 5 split CRLF pairs, doubled quotes and the three-byte mark across Feed
  // calls.
  for (size_t step : {size_t(1), size_t(2), size_t(5), size_t(1) << 20}) {
    const Collected got = Parse(GetParam().text, step);
    EXPECT_EQ(got.outcome.status, CsvOutcome::Done) << "step " << step << ": " << got.outcome.message;
    EXPECT_EQ(got.rows, GetParam().rows) << "step " << step;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rfc4180, CsvGoodText,
    testing::Values(
        GoodCase{"lf", "a,b\nc,d\n", {"1: a|b", "2: c|d"}},
        GoodCase{"crlf", "a,b\r\nc,d\r\n", {"1: a|b", "2: c|d"}},
        GoodCase{"no final line end", "a,b\r\nc,d", {"1: a|b", "2: c|d"}},
        GoodCase{"byte-order mark", "\xEF\xBB\xBF" "a,b\r\n", {"1: a|b"}},
        GoodCase{"mark only in front", "\xEF\xBB\xBF\xEF\xBB\xBF\n", {"1: \xEF\xBB\xBF"}},
        GoodCase{"short file", "a", {"1: a"}},
        GoodCase{"empty file", "", {}},
        GoodCase{"mark alone", "\xEF\xBB\xBF", {}},
        GoodCase{"comma and quote in quotes", "\"x, \"\"y\"\"\",2\n", {"1: x, \"y\"|2"}},
        GoodCase{"line end in quotes", "\"two\r\nlines\",z\r\nnext\r\n",
                 {"1: two\r\nlines|z", "3: next"}},
        GoodCase{"blank lines skipped", "a\n\r\n\nb\n", {"1: a", "4: b"}},
        GoodCase{"blanks kept", " a , b \n", {"1:  a | b "}},
        GoodCase{"empty fields", ",,\n\"\",x\n", {"1: ||", "2: |x"}},
        GoodCase{"8-bit text kept", "caf\xC3\xA9,\xFF\n", {"1: caf\xC3\xA9|\xFF"}}));

struct BadCase {
  std::string name;
  std::string text;
  long line;
  std::string starts;  // the start of the message
  Rows rowsBefore;
};

void PrintTo(const BadCase& c, std::ostream* os) {
  *os << c.name;
}

class CsvBadText : public testing::TestWithParam<BadCase> {};

TEST_P(CsvBadText, FailsWithTheLine) {
  for (size_t step : {size_t(1), size_t(3), size_t(1) << 20}) {
    // Limits of 64 bytes a row and 4 fields let short texts reach the size faults.
    const Collected got = Parse(GetParam().text, step, {.rowBytes = 64, .fields = 4});
    EXPECT_EQ(got.outcome.status, CsvOutcome::Failed) << "step " << step;
    EXPECT_EQ(got.outcome.line, GetParam().line) << "step " << step;
    EXPECT_TRUE(got.outcome.message.starts_with(GetParam().starts)) << got.outcome.message;
    EXPECT_EQ(got.rows, GetParam().rowsBefore) << "step " << step;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CsvBadText,
    testing::Values(
        BadCase{"quote inside a field", "ok\nab\"c,d\n", 2, "a double quote out of place", {"1: ok"}},
        BadCase{"text after a closing quote", "\"a\"b\n", 1, "a double quote out of place", {}},
        BadCase{"quote never closed", "a\n\"b,c\nd\n", 2, "a quoted field that is never closed",
                {"1: a"}},
        BadCase{"NUL byte", std::string("a\nb\0c\n", 6), 2, "a NUL byte", {"1: a"}},
        BadCase{"too many fields", "a,b,c,d,e\n", 1, "more than 4 fields", {}},
        BadCase{"row too long", "x\n" + std::string(100, 'y') + "\n", 2, "a row longer than 64",
                {"1: x"}},
        BadCase{"endless quoted field", "x\n\"" + std::string(1000, '\n'), 2,
                "a row longer than 64", {"1: x"}}));

// After "a" the size is 1, so the handler returns true; after "b" it is 2, so it returns false,
// and "c" is never delivered.
TEST(CsvReader, StopsWhenTheHandlerSaysSo) {
  Rows rows;
  const CsvOutcome outcome = ReadCsvText("a\nb\nc\n", [&](const CsvRow& row) {
    rows.push_back(Show(row));
    return rows.size() < 2;
  });
  EXPECT_EQ(outcome.status, CsvOutcome::Stopped);
  EXPECT_EQ(rows, (Rows{"1: a", "2: b"}));
}

TEST(CsvReader, ReadsADescriptorInBlocks) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const std::string text = "n,v\r\n\"big, one\",1\r\n";
  ASSERT_EQ(write(pipeEnds[1], text.data(), text.size()), ssize_t(text.size()));
  close(pipeEnds[1]);
  Rows rows;
  const CsvOutcome outcome = ReadCsvDescriptor(pipeEnds[0], [&](const CsvRow& row) {
    rows.push_back(Show(row));
    return true;
  });
  close(pipeEnds[0]);
  EXPECT_TRUE(outcome);
  EXPECT_EQ(rows, (Rows{"1: n|v", "2: big, one|1"}));
}

TEST(CsvReader, ABinaryFileFailsEarly) {
  std::string noise(3 * 1024 * 1024, '\x80');  // no line end, no quote, no NUL
  size_t rows = 0;
  const CsvOutcome outcome = ReadCsvText(noise, [&](const CsvRow&) { return ++rows, true; });
  EXPECT_EQ(outcome.status, CsvOutcome::Failed);
  EXPECT_EQ(outcome.line, 1);
  EXPECT_EQ(rows, 0u);
}

}  // namespace
}  // namespace fl
