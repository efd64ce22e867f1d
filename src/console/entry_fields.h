#pragma once
// The entry routines: everything the user types goes through these. Each works in place: the
// caller writes the prompt and hands over the answer position; the routine echoes, refuses what it
// does not accept, and hands back the answer or a cancel mark.
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"

namespace fl {

enum class NumberKind { Real, Whole };   // "R": one point may be typed; "I": none
enum class EntryMode { Value, Null };    // "VALU": an answer is required; "NULL": Enter keeps it

inline constexpr float kNumberCancelled = -1;  // NumberEntry after Esc
inline constexpr float kNumberKept = -2;       // NumberEntry after Enter alone in Null mode
inline constexpr char kTextCancelled[] = "-1";  // TextEntry after Esc
inline constexpr char kEscAnswer[] = "\x1b";    // ChoiceEntry / AskYesNo after Esc

// Up to 8 letters and digits, letter case kept; Enter on an empty field is ignored. `column`
// advances as characters are typed. Returns the text, or "-1" after Esc.
std::string TextEntry(Console& con, int row, int& column);

// A line of up to `width` printable ASCII characters (blanks and punctuation included) at (row,
// column), opened with `text` shown and the cursor after it. The first character typed replaces
// that text, so Enter alone takes it unchanged; Backspace removes the last character. Returns the
// text after Enter, or nullopt after Esc. Nothing is written with a line end, so it may stand on
// row 24.
std::optional<std::string> LineEntry(Console& con, int row, int column, int width,
                                     std::string text);

// A number of at most `digitLimit` digits within lowest..highest; a value out of range blanks the
// field and starts it again. Returns the value, -1 after Esc, -2 after Enter alone in Null mode.
float NumberEntry(Console& con, int row, int& column, int digitLimit, NumberKind kind,
                  EntryMode mode, float lowest, float highest);

// One of the valid characters, confirmed with Enter. `answer` holds the caller's previous answer
// on entry (kept by Enter alone in Null mode) and the answer, or "\x1b" after Esc, on return.
// With the meal edit prompt's keys ("CDTEcdte") T/t return at once, Up gives "B", Down "N".
void ChoiceEntry(Console& con, int row, int column, std::string_view valid, std::string& answer,
                 EntryMode mode);

// ChoiceEntry at (con.promptRow, con.promptColumn) with "YyNn" in Value mode; the answer lands in
// con.yesNoAnswer and is returned.
const std::string& AskYesNo(Console& con);

// Writes the question at (row, column), then asks AskYesNo's question at (row, answerColumn).
const std::string& AskYesNoAt(Console& con, int row, int column, std::string_view question,
                              int answerColumn);

inline bool IsYes(std::string_view a) { return a == "Y" || a == "y"; }
inline bool IsNo(std::string_view a) { return a == "N" || a == "n"; }
inline bool IsEsc(std::string_view a) { return a == kEscAnswer; }

}  // namespace fl
