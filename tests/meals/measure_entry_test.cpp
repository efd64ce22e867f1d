// The measure word and amount on scripted keys: recognition, every unit's limits, the ounces
// handed back, and what the field shows.
#include "meals/measure_entry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/screen_match.h"
#include "support/scripted_keys.h"
#include "textformat/number_text.h"

namespace fl {
namespace {

using test::TextAt;

constexpr int kRow = 5;
constexpr int kColumn = 43;
const float kScriptEnded = std::nanf("");

struct MeasureRun {
  test::ScriptedConsole console;
  float ounces = kScriptEnded;

  explicit MeasureRun(std::string_view script) : console(script) {
    test::RunUntilScriptEnds(
        [&] { ounces = MeasureEntry(console.con, kRow, kColumn, EntryMode::Value); });
  }
  // The 31 columns of the field.
  std::string Field() const { return TextAt(console.con.screen(), kRow, kColumn, 31); }
  int CursorColumn() const { return console.con.screen().CursorColumn(); }
};

// Every unit, as typed with a capital and with a small first letter: the number just below its
// minimum is refused, the minimum accepted, the limit accepted and the number just above it
// refused. A refused number blanks the field and the next number typed counts.
TEST(MeasureEntry, EveryUnitWithItsLimits) {
  struct Case {
    const char* word;
    const char* name;
    const char* belowMinimum;
    const char* minimum;
    float minimumOunces;
    const char* limit;
    float limitOunces;
    const char* aboveLimit;  // empty: cannot be typed in 3 digits
  };
  const Case cases[] = {
      {"OZ", "OUNCE", ".09", ".1", 0.1f, "32", 32, "32.1"},
      {"oz", "ounce", ".09", ".1", 0.1f, "32", 32, "32.1"},
      {"CUPS", "CUP", ".01", ".013", 0.104f, "4", 32, "4.1"},
      {"cups", "cup", ".01", ".013", 0.104f, "4", 32, "4.1"},
      {"TABLESPOON", "TABLESPOON", ".1", ".2", 0.1f, "16", 8, "16.1"},
      {"tabs", "tablespoon", ".1", ".2", 0.1f, "16", 8, "16.1"},
      {"TEASPOON", "TEASPOON", ".5", ".6", 0.1f, "48", 8, "48.1"},
      {"tea", "teaspoon", ".5", ".6", 0.1f, "48", 8, "48.1"},
      {"JIGGER", "JIGGER", ".066", ".067", 0.1005f, "12", 18, "12.1"},
      {"jig", "jigger", ".066", ".067", 0.1005f, "12", 18, "12.1"},
      {"PINTS", "PINT", ".006", ".007", 0.112f, "2", 32, "2.1"},
      {"pt", "pint", ".006", ".007", 0.112f, "2", 32, "2.1"},
      {"QUART", "QUART", ".003", ".004", 0.128f, "1", 32, "1.1"},
      {"qt", "quart", ".003", ".004", 0.128f, "1", 32, "1.1"},
      {"GRAMS", "GRAM", "2.8", "2.9", 0.1015f, "999", 34.965f, ""},
      {"g", "gram", "2.8", "2.9", 0.1015f, "999", 34.965f, ""},
      {"ML", "MILLILITER", "2.8", "2.9", 0.1015f, "999", 34.965f, ""},
      {"ml", "milliliter", "2.8", "2.9", 0.1015f, "999", 34.965f, ""},
      {"LITER", "LITER", ".002", ".003", 0.105f, "1", 35, "1.1"},
      {"l", "liter", ".002", ".003", 0.105f, "1", 35, "1.1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    const std::string word = std::string(c.word) + "{Enter}";

    MeasureRun low(word + c.belowMinimum + "{Enter}" + c.minimum + "{Enter}");
    EXPECT_FLOAT_EQ(low.ounces, c.minimumOunces);
    EXPECT_EQ(TextAt(low.console.con.screen(), kRow, 48, int(std::string(c.name).size())), c.name);

    const std::string above = *c.aboveLimit ? std::string(c.aboveLimit) + "{Enter}" : "";
    MeasureRun high(word + above + c.limit + "{Enter}");
    EXPECT_FLOAT_EQ(high.ounces, c.limitOunces);
  }
}

// The minimum as the program would write it: 7 significant digits of the single-precision value.
TEST(MeasureEntry, MinimaAreATenthOfAnOunceInSinglePrecision) {
  struct Case {
    const char* word;
    const char* minimum;
  };
  const Case cases[] = {{"O", " .1"},           {"C", " .0125"},    {"TA", " .2"},
                        {"TE", " .6"},  // 0.59999996..: 0.6 teaspoon (0.6000000238..) is accepted
                        {"J", " 6.666667E-02"}, {"P", " .00625"},   {"Q", " .003125"},
                        {"G", " 2.857143"},     {"M", " 2.857143"}, {"L", " 2.857143E-03"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(NumberText(MeasureMinimum(*RecognizeMeasure(c.word))), c.minimum);
  }
  EXPECT_LT(MeasureMinimum(*RecognizeMeasure("TE")), 0.6f);
}

// What a typed word and number come to: the ounces handed back and the field as left on screen.
TEST(MeasureEntry, WordsNumbersAndTheField) {
  struct Case {
    const char* script;
    float ounces;  // exact
    const char* field;
  };
  const Case cases[] = {
      {"{Enter}5{Enter}", 5, "MEAS=OUNCE         AMT=5       "},
      {"cups{Enter}1{Enter}", 8, "MEAS=cups          AMT=1       "},  // cup over cups
      {"CUPS{Enter}1{Enter}", 8, "MEAS=CUPS          AMT=1       "},
      {"tablespoons{Enter}2{Enter}", 1, "MEAS=tablespoon    AMT=2       "},  // 11th letter ignored
      {"teaspoons{Enter}3{Enter}", 0.5f, "MEAS=teaspoons     AMT=3       "},
      {"grams{Enter}100{Enter}", 3.5f, "MEAS=grams         AMT=100     "},
      {"ML{Enter}100{Enter}", 3.5f, "MEAS=MILLILITER    AMT=100     "},
      {"liter{Enter}1{Enter}", 35, "MEAS=liter         AMT=1       "},
      {"GRAM{Enter}1000{Enter}", 3.5f, "MEAS=GRAM          AMT=100     "},  // 4th digit ignored
      {"OX{Enter}2{Enter}", 2, "MEAS=OUNCE         AMT=2       "},
      {"o{Enter}2{Enter}", 2, "MEAS=ounce         AMT=2       "},
      {"t3e.a {Enter}1{Enter}", 0.16666667f,  // the float nearest to 1/6
       "MEAS=teaspoon      AMT=1       "},    // no digits in words
      {"cuz{Bksp}p{Enter}1{Enter}", 8, "MEAS=cup           AMT=1       "},
      {"{Bksp}{Bksp}c{Enter}2.5{Enter}", 20, "MEAS=cup           AMT=2.5     "},
      // Not recognised: the field is drawn again, empty, and the word typed anew.
      {"Ta{Enter}TA{Enter}2{Enter}", 1, "MEAS=TABLESPOON    AMT=2       "},
      {"tEa{Enter}T{Enter}tsp{Enter}xyz{Enter}te{Enter}6{Enter}", 1,
       "MEAS=teaspoon      AMT=6       "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    MeasureRun run(c.script);
    EXPECT_EQ(run.ounces, c.ounces);
    EXPECT_EQ(run.Field(), c.field);
  }
}

TEST(MeasureEntry, UnknownWordRedrawsTheFieldEmpty) {
  MeasureRun run("Tablespoon{Enter}");
  EXPECT_TRUE(std::isnan(run.ounces));  // still waiting for a word
  EXPECT_EQ(run.Field(), "MEAS=              AMT=        ");
  EXPECT_EQ(run.CursorColumn(), 48);
}

TEST(MeasureEntry, BackspaceLeavesTheRemovedLetterUnderTheCursor) {
  MeasureRun run("abc{Bksp}");
  EXPECT_EQ(run.Field(), "MEAS=abc           AMT=        ");
  EXPECT_EQ(run.CursorColumn(), 50);
  MeasureRun typedOver("abc{Bksp}{Bksp}x");
  EXPECT_EQ(typedOver.Field(), "MEAS=ax            AMT=        ");  // c blanked by the 2nd key
  EXPECT_EQ(typedOver.CursorColumn(), 50);
}

TEST(MeasureEntry, TenLettersAtMost) {
  MeasureRun run("abcdefghijKLM");
  EXPECT_EQ(run.Field(), "MEAS=abcdefghij    AMT=        ");
  EXPECT_EQ(run.CursorColumn(), 58);
}

TEST(MeasureEntry, EscCancelsAtEitherStage) {
  MeasureRun atWord("cu{Esc}");
  EXPECT_EQ(atWord.ounces, -1);
  EXPECT_EQ(atWord.Field(), "MEAS=cu            AMT=        ");
  MeasureRun atNumber("cup{Enter}1{Esc}");
  EXPECT_EQ(atNumber.ounces, -1);
  EXPECT_EQ(atNumber.Field(), "MEAS=cup           AMT=1       ");
}

TEST(MeasureEntry, RefusedNumberIsBlanked) {
  MeasureRun run("c{Enter}4.1{Enter}");
  EXPECT_TRUE(std::isnan(run.ounces));
  EXPECT_EQ(run.Field(), "MEAS=cup           AMT=        ");
  EXPECT_EQ(run.CursorColumn(), 66);
}

}  // namespace
}  // namespace fl
