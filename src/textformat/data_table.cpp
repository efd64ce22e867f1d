#include "textformat/data_table.h"

#include <nlohmann/json.hpp>

#include "textformat/number_text.h"

namespace fl {
namespace {

using Json = nlohmann::ordered_json;

// Number and masked text as the screens write them, made into plain decimals: no blanks in
// front, no overflow mark, and a 0 before a leading point.
std::string PlainDecimal(std::string_view text) {
  const size_t start = text.find_first_not_of(" %");
  text.remove_prefix(start == std::string_view::npos ? text.size() : start);
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  std::string plain = negative ? "-" : "";
  if (text.starts_with('.')) plain += '0';
  plain += text;
  return plain;
}

Json JsonCell(const DataCell& cell) {
  switch (cell.kind) {
    case DataCell::Empty:
      return nullptr;
    case DataCell::Text:
      return cell.text;
    case DataCell::Number: {
      Json number = Json::parse(cell.text, nullptr, false);
      return number.is_discarded() ? Json(cell.text) : number;  // no JSON for infinity
    }
  }
  return nullptr;
}

// One field as RFC 4180 writes it, quoted only when it must be, appended without a copy.
void AppendCsvField(std::string& out, std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += text;
    return;
  }
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

template <typename Fields, typename TextOf>
void AppendCsvRow(std::string& out, const Fields& fields, TextOf textOf) {
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i) out += ',';
    AppendCsvField(out, textOf(fields[i]));
  }
  out += "\r\n";
}

}  // namespace

DataCell TextCell(std::string text) {
  return {DataCell::Text, std::move(text)};
}

DataCell MaskedCell(std::string_view mask, float value) {
  return {DataCell::Number, PlainDecimal(MaskedText(mask, value))};
}

DataCell NumberCell(float value) {
  return {DataCell::Number, PlainDecimal(NumberText(value))};
}

DataCell WholeCell(long value) {
  return {DataCell::Number, std::to_string(value)};
}

std::string CsvText(const DataTable& table) {
  std::string out;
  AppendCsvRow(out, table.columns,
               [](const std::string& name) -> std::string_view { return name; });
  for (const auto& row : table.rows)
    AppendCsvRow(out, row, [](const DataCell& cell) -> std::string_view { return cell.text; });
  return out;
}

std::string JsonText(const DataTable& table) {
  Json rows = Json::array();
  for (const auto& row : table.rows) {
    Json object = Json::object();
    for (size_t i = 0; i < table.columns.size() && i < row.size(); ++i)
      object[table.columns[i]] = JsonCell(row[i]);
    rows.push_back(std::move(object));
  }
  // Text the program holds in another character set must not stop the output.
  return rows.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace fl
