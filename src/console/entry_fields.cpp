/*
 * Reads typed answers key by key. Each routine places the visible cursor, reads one key from the
 * Console, echoes the keys it accepts and loops until Enter or Esc settles the result. TextEntry,
 * NumberEntry and ChoiceEntry echo with line ends; LineEntry writes without them. NumberEntry
 * keeps its editing state in a NumberField and copies that field's column back to the caller
 * before every key.
 */
#include "console/entry_fields.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace fl {
namespace {

bool IsLetterOrDigit(KeyCode key) {
  // The code < 128 test keeps std::isalnum on ASCII codes only. Extended keys never count, so a
  // scan code equal to a letter's or digit's code is refused.
  return !key.extended && key.code < 128 && std::isalnum(key.code) != 0;
}

// Echoes are written with a line end and the cursor is placed again before the next key, so the
// line end has no visible effect.
void Echo(Console& con, int row, int column, std::string_view text) {
  con.WriteAt(row, column, text, true);
}

// Backspace blanks the cell where the cursor stood: one column right of the removed character.
void BlankCell(Console& con, int row, int column) { Echo(con, row, column, " "); }

// The meal edit prompt takes some keys at once, without Enter.
bool IsMealEditPrompt(std::string_view valid) {
  // Sorting makes the test independent of the order of `valid`. The set must be exactly these
  // eight characters, so a duplicate or an extra one makes it false.
  std::string sorted(valid);
  std::sort(sorted.begin(), sorted.end());
  return sorted == "CDETcdet";
}

// The number a NumberEntry field is building, with its editing state.
struct NumberField {
  int start;
  int digitLimit;
  EntryMode mode;
  std::string digits;  // the point is not a digit
  // 0 means no point has been typed; Screen columns start at 1, so no real column is 0.
  int pointColumn = 0;
  // The column the next character goes to; it moves one for each digit and one for the point.
  int column = 0;
  // The digits read as one whole number with the point ignored; Finished scales it.
  float value = 0;

  void Restart() {
    digits.clear();
    column = start;
    pointColumn = 0;
    // In Null mode the kept mark stands until a digit is typed, so Enter alone returns
    // kNumberKept.
    value = mode == EntryMode::Null ? kNumberKept : 0;
  }

  void Backspace() {
    value = 0;
    if (column > start) --column;
    if (column == start) {
      digits.clear();
      pointColumn = 0;
      return;
    }
    if (pointColumn == column) pointColumn = 0;
    // Digits left are the columns before the cursor, less one for a point among them. Example:
    // start 10, typed 1, 2, point, 5, so the point is at 12 and the column is 14. One Backspace
    // gives column 13 and 13-10-1 = 2 digits, "12". A second Backspace reaches the point, clears
    // pointColumn and keeps "12".
    int left = column - start - (pointColumn != 0 && pointColumn < column ? 1 : 0);
    digits.resize(size_t(left));
  }

  // The digits after the point become decimals.
  float Finished() const {
    if (pointColumn == 0) return value;
    // column - pointColumn - 1 counts the digits after the point: value 125 with the point at 12
    // and column 14 gives 125 / 10^1 = 12.5.
    return float(double(value) / std::pow(10.0, column - pointColumn - 1));
  }
};

}  // namespace

std::string TextEntry(Console& con, int row, int& column) {
  std::string text;
  const int start = column;
  for (;;) {
    con.PlaceCursor(row, column, true);
    KeyCode key = con.ReadKey();
    if (key == keys::Backspace) {
      int before = column;
      if (column > start) --column;
      // Keeps exactly the characters left of the cursor, so an empty field stays empty.
      text.resize(size_t(column - start));
      BlankCell(con, row, before);
    } else if (key == keys::Enter) {
      if (!text.empty()) return text;
    } else if (key == keys::Esc) {
      return kTextCancelled;
    } else if (IsLetterOrDigit(key) && column <= start + 7) {
      text += char(key.code);
      Echo(con, row, column, std::string(1, char(key.code)));
      ++column;
    }
  }
}

std::optional<std::string> LineEntry(Console& con, int row, int column, int width,
                                     std::string text) {
  text.resize(std::min(text.size(), size_t(width)));
  // Padding to the full width wipes whatever stood in the field before.
  con.WriteAt(row, column, text + std::string(size_t(width) - text.size(), ' '));
  bool fresh = !text.empty();  // the text shown is replaced by the first character typed
  for (;;) {
    con.PlaceCursor(row, column + int(text.size()), true);
    KeyCode key = con.ReadKey();
    if (key == keys::Enter) return text;
    if (key == keys::Esc) return std::nullopt;
    const bool printable = !key.extended && key.code >= 32 && key.code < 127;
    if (key == keys::Backspace && !text.empty()) {
      text.pop_back();
      con.WriteAt(row, column + int(text.size()), " ");
    } else if (printable && fresh) {
      con.WriteAt(row, column, std::string(size_t(width), ' '));
      text = std::string(1, char(key.code));
      con.WriteAt(row, column, text);
    } else if (printable && int(text.size()) < width) {
      text += char(key.code);
      // Only the new character is written, at its own column.
      con.WriteAt(row, column + int(text.size()) - 1, text.substr(text.size() - 1));
    }
    // Any key, Backspace or an ignored one included, ends the fresh state, so a first Backspace
    // edits the shown text instead of replacing it.
    fresh = false;
  }
}

float NumberEntry(Console& con, int row, int& column, int digitLimit, NumberKind kind,
                  EntryMode mode, float lowest, float highest) {
  NumberField field{column, digitLimit, mode, {}};
  field.Restart();
  for (;;) {
    // After return the caller's column stands where the cursor was when Enter or Esc came.
    column = field.column;
    con.PlaceCursor(row, field.column, true);
    KeyCode key = con.ReadKey();
    if (key == keys::Backspace) {
      int before = field.column;
      field.Backspace();
      BlankCell(con, row, before);
    } else if (key == keys::Enter) {
      float value = field.Finished();
      // The kept mark skips the range test, so -2 returns even when it lies outside
      // lowest..highest.
      if (value == kNumberKept) return value;
      if (value > highest || value < lowest) {
        Echo(con, row, field.start, "     ");
        field.Restart();
        continue;
      }
      return value;
    } else if (key.Is('.') && kind == NumberKind::Real && field.pointColumn == 0) {
      Echo(con, row, field.column, ".");
      // The point takes a column but adds no digit, so digitLimit counts digits only.
      field.pointColumn = field.column++;
    } else if (key == keys::Esc) {
      return kNumberCancelled;
    } else if (key.IsDigit() && int(field.digits.size()) < digitLimit) {
      field.digits += char(key.code);
      // Reads every digit so far as one integer: "1" then "2" gives 12.
      field.value = float(std::stol(field.digits));
      Echo(con, row, field.column, field.digits.substr(field.digits.size() - 1));
      // Wipes whatever the caller showed in the field before.
      int blanks = field.start + digitLimit + 1 - field.column;
      // Example: start 10, digitLimit 3, first digit at column 10 gives 10+3+1-10 = 4 blanks over
      // columns 11..14.
      if (blanks > 0) Echo(con, row, field.column + 1, std::string(size_t(blanks), ' '));
      ++field.column;
    }
  }
}

void ChoiceEntry(Console& con, int row, int column, std::string_view valid, std::string& answer,
                 EntryMode mode) {
  const std::string saved = answer;
  // Enter needs a new valid key in Value mode; in Null mode Enter alone puts `saved` back.
  answer.clear();
  const bool mealEdit = IsMealEditPrompt(valid);
  for (;;) {
    con.PlaceCursor(row, column, true);
    KeyCode key = con.ReadKey();
    if (key == keys::Enter) {
      if (!answer.empty()) return;
      if (mode == EntryMode::Null) {
        answer = saved;
        return;
      }
    } else if (key == keys::Esc) {
      answer = kEscAnswer;
      return;
    } else if (mealEdit && (key.Is('T') || key.Is('t'))) {
      answer = std::string(1, char(key.code));
      return;
    } else if (mealEdit && key == keys::Up) {
      answer = "B";
      return;
    } else if (mealEdit && key == keys::Down) {
      answer = "N";
      return;
    } else if (!key.extended && key.code > 0 && key.code < 256 &&
               valid.find(char(key.code)) != std::string_view::npos) {
      // Each valid key replaces the answer in the same column, so the last one typed before Enter
      // counts.
      answer = std::string(1, char(key.code));
      Echo(con, row, column, answer);
    }
  }
}

const std::string& AskYesNo(Console& con) {
  ChoiceEntry(con, con.promptRow, con.promptColumn, "YyNn", con.yesNoAnswer, EntryMode::Value);
  return con.yesNoAnswer;
}

const std::string& AskYesNoAt(Console& con, int row, int column, std::string_view question,
                              int answerColumn) {
  con.WriteAt(row, column, question);
  // Stored so later AskYesNo calls ask at this position.
  con.promptRow = row;
  con.promptColumn = answerColumn;
  return AskYesNo(con);
}

}  // namespace fl
