#pragma once
// The comma-separated text-file lines of the program's text files (plan files, menu files,
// FLCOLOR.DAT).
//
// Writing: fields in order separated by single commas; a text field between double quotes, as
// held, no escaping; a number field as its number text without a leading blank (12.5, -3, .5,
// 1E+07); the line ends with CR LF.
//
// Reading: fields one after the other; a line end separates fields as a comma does. Blanks (and,
// before numbers, line ends) before a field are skipped. A quoted text runs to the next quote and
// what follows it up to the separator is skipped; an unquoted text runs to the next comma or line
// end. A number field runs to the next comma, blank or line end and is read as optional sign,
// digits with at most one point, optional exponent ("E" or "D", optional sign, digits), rounded
// to the nearest single-precision number. The separator after a field is consumed.
// A number field that is not well formed, or a read past the end of the text, is a failure that
// the caller sees; nothing is ever read as a silent zero.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace fl {

using Field = std::variant<std::string, float>;
enum class FieldKind { Text, Number };

// Appends one line of fields, CR LF included, to `out`.
void WriteFields(std::string& out, std::initializer_list<Field> fields);
void WriteFields(std::string& out, const std::vector<Field>& fields);

class FieldReader {
 public:
  explicit FieldReader(std::string_view content) : text_(content) {}

  std::optional<std::string> ReadText();
  std::optional<float> ReadNumber();
  // Reads one field of each kind in turn; nullopt when any of them fails.
  std::optional<std::vector<Field>> ReadFields(std::initializer_list<FieldKind> kinds);

 private:
  std::string_view text_;
  size_t at_ = 0;
};

}  // namespace fl
