#include "meals/measure_entry.h"

#include <array>
#include <cmath>
#include <string>

namespace fl {
namespace {

// A teaspoon is the float nearest to 1/6 (0.16666667163..., shown as .1666667), not the float
// nearest to the decimal 0.1666667 (0.1666667014...): with it 3 teaspoons are exactly 0.5 ounce
// and 48 teaspoons 8 ounces.
constexpr float kSixth = float(1.0 / 6.0);

// The measure table in the order a word is tested against it. Keys compare exactly with the
// word's first letters; the factors and limits are single-precision constants.
struct MeasureRow {
  std::string_view upperKey, lowerKey;
  std::string_view upperName, lowerName;
  float limit;
  float ouncesPerUnit;
};

constexpr std::array<MeasureRow, 10> kMeasureTable = {{
    {"O", "o", "OUNCE", "ounce", 32, 1.0f},
    {"C", "c", "CUP", "cup", 4, 8.0f},
    {"TA", "ta", "TABLESPOON", "tablespoon", 16, 0.5f},
    {"TE", "te", "TEASPOON", "teaspoon", 48, kSixth},
    {"J", "j", "JIGGER", "jigger", 12, 1.5f},
    {"P", "p", "PINT", "pint", 2, 16.0f},
    {"Q", "q", "QUART", "quart", 1, 32.0f},
    {"G", "g", "GRAM", "gram", 1000, 0.035f},
    {"M", "m", "MILLILITER", "milliliter", 1000, 0.035f},
    {"L", "l", "LITER", "liter", 1, 35.0f},
}};

constexpr char kField[] = "MEAS=              AMT=        ";
constexpr int kWordOffset = 5;    // the measure word starts at column + 5
constexpr int kWordLetters = 10;  // ... and ends at column + 14
constexpr int kAmountOffset = 23;
constexpr int kAmountDigits = 3;

bool IsLetter(KeyCode key) {
  return !key.extended &&
         ((key.code >= 'A' && key.code <= 'Z') || (key.code >= 'a' && key.code <= 'z'));
}

// Reads the measure word letter by letter; nullopt after Esc.
std::optional<std::string> ReadMeasureWord(Console& con, int row, int column) {
  const int start = column + kWordOffset;
  std::string word;
  int position = start;
  for (;;) {
    con.PlaceCursor(row, position, true);
    KeyCode key = con.ReadKey();
    if (key == keys::Backspace) {
      // The blank goes where the cursor stood; the removed letter stays visible under the
      // cursor until it is typed over.
      int before = position;
      if (position > start) --position;
      word.resize(size_t(position - start));
      con.WriteAt(row, before, " ");
    } else if (key == keys::Enter) {
      return word;
    } else if (key == keys::Esc) {
      return std::nullopt;
    } else if (IsLetter(key) && position < start + kWordLetters) {
      word += char(key.code);
      con.WriteAt(row, position, std::string(1, char(key.code)));
      ++position;
    }
  }
}

}  // namespace

std::optional<MeasureUnit> RecognizeMeasure(std::string_view word) {
  if (word.empty()) {
    const MeasureRow& ounce = kMeasureTable[0];
    return MeasureUnit{ounce.upperName, ounce.limit, ounce.ouncesPerUnit};
  }
  for (const MeasureRow& row : kMeasureTable)
    if (word.starts_with(row.upperKey))
      return MeasureUnit{row.upperName, row.limit, row.ouncesPerUnit};
  for (const MeasureRow& row : kMeasureTable)
    if (word.starts_with(row.lowerKey))
      return MeasureUnit{row.lowerName, row.limit, row.ouncesPerUnit};
  return std::nullopt;
}

float MeasureMinimum(const MeasureUnit& unit) {
  return float(double(0.1f) / double(unit.ouncesPerUnit));
}

std::optional<float> OuncesOf(const MeasureUnit& unit, float number) {
  if (number < MeasureMinimum(unit) || number > unit.limit) return std::nullopt;
  return float(double(number) * double(unit.ouncesPerUnit));
}

// NumberEntry builds the digits' whole number in single precision, then divides it by a power of
// ten for the digits after the point.
std::optional<float> ParseAmountNumber(std::string_view text) {
  std::string digits;
  int decimals = -1;
  for (char c : text) {
    if (c == '.' && decimals < 0) {
      decimals = 0;
    } else if (c >= '0' && c <= '9' && digits.size() < 7) {
      digits += c;
      if (decimals >= 0) ++decimals;
    } else {
      return std::nullopt;
    }
  }
  if (digits.empty()) return std::nullopt;
  const float whole = float(std::stol(digits));
  if (decimals <= 0) return whole;
  return float(double(whole) / std::pow(10.0, decimals));
}

float MeasureEntry(Console& con, int row, int column, EntryMode mode) {
  for (;;) {
    con.WriteAt(row, column, kField);
    std::optional<std::string> word = ReadMeasureWord(con, row, column);
    if (!word) return kNumberCancelled;
    // An unknown word is not reported: the field is drawn again, empty, and typed anew.
    std::optional<MeasureUnit> unit = RecognizeMeasure(*word);
    if (!unit) continue;
    // Over the typed letters; letters beyond the name's length stay on the screen.
    con.WriteAt(row, column + kWordOffset, unit->name);
    int amountColumn = column + kAmountOffset;
    float number = NumberEntry(con, row, amountColumn, kAmountDigits, NumberKind::Real, mode,
                               MeasureMinimum(*unit), unit->limit);
    if (number == kNumberCancelled || number == kNumberKept) return number;
    return *OuncesOf(*unit, number);  // NumberEntry kept it within the unit's limits
  }
}

}  // namespace fl
