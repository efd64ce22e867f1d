#pragma once
// Data handed to other programs: a table of named columns, written as CSV or as JSON.
//
// CSV (RFC 4180): a header row with the column names, then one row per entry; lines end in
// CR LF; a field holding a comma, a double quote or a line end is quoted, its quotes doubled.
// An empty cell is an empty field.
//
// JSON: an array with one object per row, the columns as keys in table order, indented by two
// blanks; an empty cell is null, a number cell a JSON number with the digits of its decimal text
// (180.0 stays 180.0), a text cell a string.
//
// Numbers are decimal text with "." as the point whatever the locale, a 0 before the point of a
// number below 1 (0.5, -0.5), never an exponent when a mask gives the decimals.
#include <string>
#include <string_view>
#include <vector>

namespace fl {

struct DataCell {
  enum Kind { Empty, Text, Number } kind = Empty;
  std::string text;  // Number: its decimal text
  bool operator==(const DataCell&) const = default;
};

DataCell TextCell(std::string text);
// `value` with as many decimals as `mask` shows ("###.#": one), rounded as the screens round it,
// its whole part at its own width.
DataCell MaskedCell(std::string_view mask, float value);
// `value` as number text: at most 7 significant digits, no trailing zeros (70.5, 3236, 0.1666667).
DataCell NumberCell(float value);
DataCell WholeCell(long value);

struct DataTable {
  std::vector<std::string> columns;
  std::vector<std::vector<DataCell>> rows;  // each as many cells as there are columns
};

std::string CsvText(const DataTable& table);
std::string JsonText(const DataTable& table);

}  // namespace fl
