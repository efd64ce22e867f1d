// The date entry field: typed keys in, the caller's date and the field on screen out.
#include <gtest/gtest.h>

#include "diet/date_fields.h"
#include "support/screen_match.h"
#include "support/scripted_keys.h"

namespace fl {
namespace {

constexpr int kRow = 10;
constexpr int kStart = 13;  // the field covers columns 23..30

struct Case {
  const char* keys;
  DateDigitSlots slots;  // before the entry
  CalendarDate want;     // the caller's date afterwards (it starts as 7/4/76)
  bool ended;            // false: the field was still waiting when the keys ran out
  const char* field;     // columns 23..30
  int cursor;            // cursor column afterwards
  DateDigitSlots wantSlots;
};

constexpr DateDigitSlots kZero{};
constexpr CalendarDate kBefore{7, 4, 76};

const Case kCases[] = {
    // Month digits: 1, 3 refuses the 3; 1, 2 is December; 0, 0 refuses the second 0; 2 first is
    // refused.
    {"13", kZero, {10, 0, 0}, false, "1 /  /  ", 24, {1, 0, 0, 0, 0, 0}},
    {"12", kZero, {12, 0, 0}, false, "12/  /  ", 26, {1, 2, 0, 0, 0, 0}},
    {"00", kZero, {0, 0, 0}, false, "0 /  /  ", 24, kZero},
    {"2", kZero, kBefore, false, "  /  /  ", 23, kZero},
    // Day digits: February refuses a day tens 3; 02/29/89 is typed but Enter sends the cursor back
    // to the day, the month kept; 02/29/88 and 02/29/00 end the entry.
    {"023", kZero, {2, 0, 0}, false, "02/  /  ", 26, {0, 2, 0, 0, 0, 0}},
    {"022989{Enter}", kZero, {2, 29, 89}, false, "02/29/89", 26, {0, 2, 2, 9, 8, 9}},
    {"022989{Enter}2889{Enter}", kZero, {2, 28, 89}, true, "02/28/89", 31, {0, 2, 2, 8, 8, 9}},
    {"022988{Enter}", kZero, {2, 29, 88}, true, "02/29/88", 31, {0, 2, 2, 9, 8, 8}},
    {"022900{Enter}", kZero, {2, 29, 0}, true, "02/29/00", 31, {0, 2, 2, 9, 0, 0}},
    // April refuses 31 at its second digit and takes 30; 01/00 refuses the second 0.
    {"0431", kZero, {4, 30, 0}, false, "04/3 /  ", 27, {0, 4, 3, 0, 0, 0}},
    {"04301", kZero, {4, 30, 10}, false, "04/30/1 ", 30, {0, 4, 3, 0, 1, 0}},
    {"0100", kZero, {1, 0, 0}, false, "01/0 /  ", 27, {0, 1, 0, 0, 0, 0}},
    {"1232", kZero, {12, 30, 0}, false, "12/3 /  ", 27, {1, 2, 3, 0, 0, 0}},
    // Enter with 1 to 5 digits does nothing; on an empty field it ends with the date unchanged.
    {"12315{Enter}", kZero, {12, 31, 50}, false, "12/31/5 ", 30, {1, 2, 3, 1, 5, 0}},
    {"{Enter}", kZero, kBefore, true, "  /  /  ", 23, kZero},
    // A seventh digit is ignored, and so are letters, blanks and extended keys.
    {"1231997{Enter}", kZero, {12, 31, 99}, true, "12/31/99", 31, {1, 2, 3, 1, 9, 9}},
    {"a {Up}{F1}1", kZero, {10, 0, 0}, false, "1 /  /  ", 24, {1, 0, 0, 0, 0, 0}},
    // Slots not typed in this entry keep their digits from an earlier one.
    {"0", {1, 2, 2, 5, 9, 9}, {2, 25, 99}, false, "0 /  /  ", 24, {0, 2, 2, 5, 9, 9}},
    // 0, 5, Backspace twice, Enter: the date computed when the 5 was typed stands.
    {"05{Bksp}{Bksp}{Enter}",
     {0, 0, 1, 5, 8, 8},
     {5, 15, 88},
     true,
     "0 /  /  ",
     23,
     {0, 5, 1, 5, 8, 8}},
    // Backspace over the "/": the removed digit stays visible until typed over.
    {"123{Bksp}", kZero, {12, 30, 0}, false, "12/3 /  ", 26, {1, 2, 3, 0, 0, 0}},
    {"123{Bksp}2", kZero, {12, 20, 0}, false, "12/2 /  ", 27, {1, 2, 2, 0, 0, 0}},
    {"1{Bksp}{Bksp}", kZero, {10, 0, 0}, false, "  /  /  ", 23, {1, 0, 0, 0, 0, 0}},
    // Backspace on a full field blanks nothing and steps back onto the year units.
    {"123199{Bksp}8{Enter}", kZero, {12, 31, 98}, true, "12/31/98", 31, {1, 2, 3, 1, 9, 8}},
    // Esc ends the entry at once, the caller's start column becoming -1 (checked below).
    {"12{Esc}", kZero, {12, 0, 0}, true, "12/  /  ", 26, {1, 2, 0, 0, 0, 0}},
};

TEST(DateEntry, DigitRules) {
  for (const Case& c : kCases) {
    test::ScriptedConsole sc(c.keys);
    DateDigitSlots slots = c.slots;
    CalendarDate date = kBefore;
    int start = kStart;
    bool ranOut = test::RunUntilScriptEnds([&] { DateEntry(sc.con, slots, kRow, start, date); });
    SCOPED_TRACE(c.keys);
    EXPECT_EQ(date, c.want) << date.month << "/" << date.day << "/" << date.year;
    EXPECT_EQ(!ranOut, c.ended);
    EXPECT_EQ(test::TextAt(sc.con.screen(), kRow, 23, 8), c.field);
    EXPECT_EQ(sc.con.screen().CursorColumn(), c.cursor);
    EXPECT_EQ(slots, c.wantSlots);
    bool escaped = std::string_view(c.keys).ends_with("{Esc}");
    EXPECT_EQ(start, escaped ? -1 : kStart);
  }
}

}  // namespace
}  // namespace fl
