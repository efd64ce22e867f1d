#include "textformat/text_fields.h"

#include <cctype>
#include <charconv>
#include <system_error>

#include "textformat/number_text.h"

namespace fl {
namespace {

bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}
bool IsSeparator(char c) {
  return c == ',' || IsLineEnd(c);
}
bool IsDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// A number field as a file holds it: no blank in front, so 0.5 is ".5" and -3 is "-3".
std::string FieldNumberText(float value) {
  std::string text = NumberText(value);
  if (text.front() == ' ') text.erase(0, 1);
  return text;
}

std::string FieldText(const Field& field) {
  if (const auto* text = std::get_if<std::string>(&field)) return '"' + *text + '"';
  return FieldNumberText(std::get<float>(field));
}

template <typename Fields>
void AppendLine(std::string& out, const Fields& fields) {
  bool first = true;
  for (const Field& field : fields) {
    if (!first) out += ',';
    out += FieldText(field);
    first = false;
  }
  out += "\r\n";
}

// Skips the digits at `at`; returns how many there were.
size_t SkipDigits(std::string_view text, size_t& at) {
  const size_t start = at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at - start;
}

// The number syntax of the files: optional sign, digits with at most one point (at least one
// digit in all), optional exponent of "E" or "D", optional sign and digits.
bool IsWellFormedNumber(std::string_view text) {
  size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  size_t digits = SkipDigits(text, at);
  if (at < text.size() && text[at] == '.') digits += SkipDigits(text, ++at);
  if (digits == 0) return false;
  if (at < text.size() && std::string_view("EeDd").find(text[at]) != std::string_view::npos) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    if (SkipDigits(text, at) == 0) return false;
  }
  return at == text.size();
}

// Parses a well-formed number field to the nearest float. from_chars is used rather than strtof
// because it ignores the locale the program sets for the terminal (a decimal comma would break
// every file). A value beyond the float range is refused: no file of ours can hold one, and
// reading it as an infinity or a zero would hide the damage.
std::optional<float> ParseNumber(std::string_view field) {
  if (!IsWellFormedNumber(field)) return std::nullopt;
  std::string normalized(field.substr(field.front() == '+' ? 1 : 0));
  for (char& c : normalized) {
    if (c == 'D' || c == 'd') c = 'E';
  }
  float value = 0;
  const char* end = normalized.data() + normalized.size();
  const auto [ptr, ec] = std::from_chars(normalized.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// The position after the comma or line end (CR LF, or a lone CR or LF) at `at`, if any.
size_t AfterSeparator(std::string_view text, size_t at) {
  if (at >= text.size()) return at;
  if (text[at] == ',' || text[at] == '\n') return at + 1;
  if (text[at] != '\r') return at;
  return at + 1 < text.size() && text[at + 1] == '\n' ? at + 2 : at + 1;
}

}  // namespace

void WriteFields(std::string& out, std::initializer_list<Field> fields) {
  AppendLine(out, fields);
}

void WriteFields(std::string& out, const std::vector<Field>& fields) {
  AppendLine(out, fields);
}

std::optional<std::string> FieldReader::ReadText() {
  size_t at = at_;
  while (at < text_.size() && text_[at] == ' ') ++at;
  if (at == text_.size()) return std::nullopt;
  std::string value;
  if (text_[at] == '"') {
    const size_t close = text_.find('"', at + 1);
    if (close == std::string_view::npos) return std::nullopt;
    value = text_.substr(at + 1, close - at - 1);
    at = close + 1;
    while (at < text_.size() && !IsSeparator(text_[at])) ++at;  // whatever trails the quote
  } else {
    const size_t start = at;
    while (at < text_.size() && !IsSeparator(text_[at])) ++at;
    value = text_.substr(start, at - start);
  }
  at_ = AfterSeparator(text_, at);
  return value;
}

std::optional<float> FieldReader::ReadNumber() {
  size_t at = at_;
  while (at < text_.size() && (text_[at] == ' ' || IsLineEnd(text_[at]))) ++at;
  if (at == text_.size()) return std::nullopt;
  const size_t start = at;
  while (at < text_.size() && text_[at] != ' ' && !IsSeparator(text_[at])) ++at;
  const std::optional<float> value = ParseNumber(text_.substr(start, at - start));
  if (!value) return std::nullopt;
  while (at < text_.size() && text_[at] == ' ') ++at;  // a blank may stand before the separator
  at_ = AfterSeparator(text_, at);
  return value;
}

std::optional<std::vector<Field>> FieldReader::ReadFields(std::initializer_list<FieldKind> kinds) {
  const size_t start = at_;
  std::vector<Field> fields;
  for (const FieldKind kind : kinds) {
    std::optional<Field> field;
    if (kind == FieldKind::Text) {
      if (auto text = ReadText()) field = std::move(*text);
    } else if (auto number = ReadNumber()) {
      field = *number;
    }
    if (!field) {
      at_ = start;  // a failed read leaves the reader where it was
      return std::nullopt;
    }
    fields.push_back(std::move(*field));
  }
  return fields;
}

}  // namespace fl
