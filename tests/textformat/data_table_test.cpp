/*
 * Checks the table writers and their cells. Masked, number and whole cells must hold plain decimal
 * text and be marked as numbers. CsvText must quote a field only when it holds a comma, a quote or
 * a line end. The same sample table must come out as CRLF-ended CSV and as indented JSON. A
 * default cell is an empty CSV field and a JSON null, while an empty text cell is a JSON empty
 * string.
 */
#include "textformat/data_table.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fl {
namespace {

struct CellCase {
  DataCell cell;
  std::string text;
};

// Masked cells round to the mask's decimal places but drop its leading blanks and never add "%":
// 327.67 under "##.##" stays "327.67". 0.25 is held exactly, and its tie rounds away from zero to
// "0.3".
TEST(DataCells, NumbersArePlainDecimals) {
  const CellCase cases[] = {
      {MaskedCell("###.#", 180), "180.0"},
      {MaskedCell("###.#", 0.25f), "0.3"},
      {MaskedCell("##.##", -0.5f), "-0.50"},
      {MaskedCell("####", 3236), "3236"},
      {MaskedCell("##.##", 327.67f), "327.67"},  // wider than the mask: no overflow mark
      {MaskedCell("#####", 0), "0"},
      {NumberCell(0.1666667f), "0.1666667"},
      {NumberCell(-0.5f), "-0.5"},
      {NumberCell(70.5f), "70.5"},
      {NumberCell(2447527), "2447527"},
      {WholeCell(-12), "-12"},
  };
  for (const CellCase& c : cases) {
    EXPECT_EQ(c.cell.kind, DataCell::Number) << c.text;
    EXPECT_EQ(c.cell.text, c.text);
  }
}

// A one-column table's only field, as CsvText writes it.
std::string CsvField(std::string text) {
  // For "A,B" the CSV is "f\r\n\"A,B\"\r\n", ten bytes, and substr(3, 5) leaves "\"A,B\"".
  const std::string csv = CsvText({{"f"}, {{TextCell(std::move(text))}}});
  return csv.substr(3, csv.size() - 5);  // past "f\r\n", before the last "\r\n"
}

TEST(CsvField, QuotesOnlyWhatMustBe) {
  EXPECT_EQ(CsvField("PLAIN TEXT 1.5"), "PLAIN TEXT 1.5");
  EXPECT_EQ(CsvField("A,B"), "\"A,B\"");
  EXPECT_EQ(CsvField("6\" PIZZA"), "\"6\"\" PIZZA\"");
  EXPECT_EQ(CsvField("two\nlines"), "\"two\nlines\"");
  EXPECT_EQ(CsvField(""), "");
}

DataTable Sample() {
  return {{"name", "weight", "note"},
          {{TextCell("A,\"B\""), MaskedCell("###.#", 180), DataCell{}},
           {TextCell("C"), NumberCell(0.5f), TextCell("")}}};
}

TEST(DataTable, AsCsv) {
  EXPECT_EQ(CsvText(Sample()),
            "name,weight,note\r\n"
            "\"A,\"\"B\"\"\",180.0,\r\n"
            "C,0.5,\r\n");
}

TEST(DataTable, AsJson) {
  EXPECT_EQ(JsonText(Sample()),
            "[\n"
            "  {\n"
            "    \"name\": \"A,\\\"B\\\"\",\n"
            "    \"weight\": 180.0,\n"
            "    \"note\": null\n"
            "  },\n"
            "  {\n"
            "    \"name\": \"C\",\n"
            "    \"weight\": 0.5,\n"
            "    \"note\": \"\"\n"
            "  }\n"
            "]\n");
}

TEST(DataTable, EmptyTableIsAHeaderOrAnEmptyArray) {
  const DataTable empty{{"a", "b"}, {}};
  EXPECT_EQ(CsvText(empty), "a,b\r\n");
  EXPECT_EQ(JsonText(empty), "[]\n");
}

TEST(DataTable, JsonSurvivesTextThatIsNotUtf8AndNumbersItCannotHold) {
  const DataTable odd{{"t", "n"}, {{TextCell("\xFF"), NumberCell(INFINITY)}}};
  EXPECT_NO_THROW(JsonText(odd));
}

}  // namespace
}  // namespace fl
