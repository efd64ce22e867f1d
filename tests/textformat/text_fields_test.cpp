/*
 * Checks writing and reading lines of text and number fields. WriteFields appends one CRLF-ended
 * line in which text is always quoted and numbers take NumberText's form without its leading
 * space. FieldReader walks a content string and returns the requested kinds in order, or nothing
 * when any of them can't be read. Commas, blanks and line ends all separate fields. The cases
 * cover each accepted number spelling, rounding straight to float, and the inputs that must fail.
 * A failed read must leave the reader where it was.
 */
#include "textformat/text_fields.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

namespace fl {
namespace {

using Kinds = std::vector<FieldKind>;
constexpr FieldKind T = FieldKind::Text;
constexpr FieldKind N = FieldKind::Number;

// Each kind is read by a separate ReadFields call, so one failure anywhere returns nullopt and
// drops the fields read before it.
std::optional<std::vector<Field>> ReadAll(std::string_view content, const Kinds& kinds) {
  FieldReader reader(content);
  std::vector<Field> fields;
  for (const FieldKind kind : kinds) {
    auto field = reader.ReadFields({kind});
    if (!field) return std::nullopt;
    fields.push_back(field->front());
  }
  return fields;
}

struct WriteCase {
  std::vector<Field> fields;
  std::string line;
};

void PrintTo(const WriteCase& c, std::ostream* os) {
  *os << testing::PrintToString(c.line);
}

class WriteFieldsTest : public testing::TestWithParam<WriteCase> {};

TEST_P(WriteFieldsTest, AppendsOneLine) {
  // The output starts with a line so that the test shows WriteFields appends rather than replaces.
  std::string out = "before\r\n";
  WriteFields(out, GetParam().fields);
  EXPECT_EQ(out, "before\r\n" + GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Lines, WriteFieldsTest,
                         testing::Values(WriteCase{{"ABC", 12.5f, -3.0f}, "\"ABC\",12.5,-3\r\n"},
                                         WriteCase{{0.5f, 1e7f, 0.0f}, ".5,1E+07,0\r\n"},
                                         WriteCase{{"A,B", "", -0.5f}, "\"A,B\",\"\",-.5\r\n"},
                                         WriteCase{{2.0f / 3.0f, 1e-8f}, ".6666667,1E-08\r\n"}));

TEST(WriteFieldsOverloads, ListAndVectorWriteTheSameLine) {
  std::string from_list;
  WriteFields(from_list, {"X", 1.0f});
  std::string from_vector;
  WriteFields(from_vector, std::vector<Field>{"X", 1.0f});
  EXPECT_EQ(from_list, from_vector);
}

struct ReadCase {
  std::string content;
  Kinds kinds;
  std::vector<Field> fields;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << testing::PrintToString(c.content);
}

class ReadFieldsTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadFieldsTest, ReadsEveryField) {
  EXPECT_EQ(ReadAll(GetParam().content, GetParam().kinds), GetParam().fields);
}

// A line end acts as a separator, as a comma does. A number read skips blank lines before it,
// while a text read at a line end gives empty text.
INSTANTIATE_TEST_SUITE_P(
    Syntax, ReadFieldsTest,
    testing::Values(
        ReadCase{"\"ABC\",12.5,-3\r\n", {T, N, N}, {"ABC", 12.5f, -3.0f}},
        ReadCase{"3.5\r\nNEXT LINE\r\n", {N, T}, {3.5f, "NEXT LINE"}},
        ReadCase{".5\r\n", {N}, {0.5f}}, ReadCase{"\"A,B\",\"\"\r\n", {T, T}, {"A,B", ""}},
        ReadCase{"  \"X\" trailing,7\r\n", {T, N}, {"X", 7.0f}},        // after the quote: skipped
        ReadCase{"abc def,x\r\n", {T, T}, {"abc def", "x"}},            // unquoted: up to the comma
        ReadCase{"  12 , 3 \r\n", {N, N}, {12.0f, 3.0f}},               // blanks around numbers
        ReadCase{"1\r\n\r\n  2", {N, N}, {1.0f, 2.0f}},                 // line ends before a number
        ReadCase{"1 2", {N, N}, {1.0f, 2.0f}},                          // a blank ends a number
        ReadCase{"\r\n\"B\"", {T, T}, {"", "B"}},                       // a line end separates
        ReadCase{"1,2\n3\r4", {N, N, N, N}, {1.0f, 2.0f, 3.0f, 4.0f}},  // lone LF and CR
        ReadCase{"\"two\r\nlines\"", {T}, {"two\r\nlines"}}));

// Every accepted spelling, and rounding to the nearest float rather than through a double.
INSTANTIATE_TEST_SUITE_P(
    NumberSpellings, ReadFieldsTest,
    testing::Values(
        ReadCase{"1.5D+02,2E-1,+4,-.25,5.", {N, N, N, N, N}, {150.0f, 0.2f, 4.0f, -0.25f, 5.0f}},
        ReadCase{"1d2,1e2,1E+07", {N, N, N}, {100.0f, 100.0f, 1e7f}},
        ReadCase{"123456.8,.6666667", {N, N}, {123456.8f, 0.6666667f}},
        ReadCase{"16777217", {N}, {16777216.0f}},  // tie: to the even neighbour
        ReadCase{"1.00000005960464477539062500001", {N}, {1.00000012f}},
        ReadCase{"3.402823E+38,1.401298E-45", {N, N}, {3.402823e38f, FLT_TRUE_MIN}}));

struct FailCase {
  std::string content;
  Kinds kinds;
};

void PrintTo(const FailCase& c, std::ostream* os) {
  *os << testing::PrintToString(c.content);
}

class ReadFailureTest : public testing::TestWithParam<FailCase> {};

TEST_P(ReadFailureTest, ReportsFailureInsteadOfValue) {
  EXPECT_EQ(ReadAll(GetParam().content, GetParam().kinds), std::nullopt);
}

// Reading past the content fails for either kind. So does a quote that never closes, rather than
// taking the rest of the line.
INSTANTIATE_TEST_SUITE_P(PastTheEnd, ReadFailureTest,
                         testing::Values(FailCase{"", {N}}, FailCase{"", {T}},
                                         FailCase{"1\r\n", {N, N}}, FailCase{"\"A\"\r\n", {T, T}},
                                         FailCase{"1,\r\n  \r\n", {N, N}},
                                         FailCase{"\"unterminated,5\r\n", {T}}));

// A number field must be a whole decimal with an optional sign, point, and D or E exponent. Hex,
// inf, nan, a quoted number, an empty field and values out of float range all fail, including
// 1e-50, which is below FLT_TRUE_MIN and is not rounded to zero.
INSTANTIATE_TEST_SUITE_P(
    MalformedNumbers, ReadFailureTest,
    testing::Values(FailCase{"1.2.3", {N}}, FailCase{".", {N}}, FailCase{"-", {N}},
                    FailCase{"+", {N}}, FailCase{"1E", {N}}, FailCase{"1E+", {N}},
                    FailCase{"E5", {N}}, FailCase{"12abc", {N}}, FailCase{",5", {N}},
                    FailCase{"--1", {N}}, FailCase{"+-1", {N}}, FailCase{"1E5.0", {N}},
                    FailCase{"0x10", {N}}, FailCase{"inf", {N}}, FailCase{"nan", {N}},
                    FailCase{"\"5\"", {N}}, FailCase{"1e39", {N}}, FailCase{"-1e39", {N}},
                    FailCase{"1e-50", {N}}, FailCase{"7,x", {N, N}}));

// The first call reads "A" and then fails on "x". The second call must still start at "A", so the
// failed call moved nothing.
TEST(ReadFieldsPosition, FailedReadConsumesNothing) {
  FieldReader reader("\"A\",x,5\r\n");
  EXPECT_EQ(reader.ReadFields({T, N}), std::nullopt);
  EXPECT_EQ(reader.ReadFields({T, T, N}), (std::vector<Field>{"A", "x", 5.0f}));
}

// One ReadFields call can cross a line: {T, N, N} takes "A, B" and .5 from the first line and -3
// from the second. A ReadText after the last field gives nullopt.
TEST(TextFieldsRoundTrip, TextWithCommaAndHalfComeBackUnchanged) {
  std::string file;
  WriteFields(file, {"A, B", 0.5f});
  WriteFields(file, {-3.0f, "C"});
  EXPECT_EQ(file, "\"A, B\",.5\r\n-3,\"C\"\r\n");
  FieldReader reader(file);
  EXPECT_EQ(reader.ReadFields({T, N, N}), (std::vector<Field>{"A, B", 0.5f, -3.0f}));
  EXPECT_EQ(reader.ReadText(), "C");
  EXPECT_EQ(reader.ReadText(), std::nullopt);
}

}  // namespace
}  // namespace fl
