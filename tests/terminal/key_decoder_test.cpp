#include "terminal/key_decoder.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace fl {

// Found by GoogleTest through the key's namespace; internal to this test.
static void PrintTo(const KeyCode& key, std::ostream* out) {
  *out << (key.extended ? "scan " : "char ") << key.code;
}

namespace {

RawInput Fn(int curses) {
  return {true, curses};
}
RawInput Ch(int ch) {
  return {false, ch};
}

struct Case {
  std::string name;
  std::vector<RawInput> typed;  // everything that arrived in one burst
  std::vector<KeyCode> keys;
  friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
};

// Feeds one burst of input, then reports that nothing more is waiting, as the terminal does.
std::vector<KeyCode> Decode(const std::vector<RawInput>& typed) {
  KeyDecoder decoder;
  for (const RawInput& input : typed) decoder.Feed(input);
  decoder.EndOfInput();
  std::vector<KeyCode> keys;
  while (const auto key = decoder.Next()) keys.push_back(*key);
  return keys;
}

const std::vector<Case> kCases{
    {"Up", {Fn(KEY_UP)}, {KeyCode::Scan(72)}},
    {"Down", {Fn(KEY_DOWN)}, {KeyCode::Scan(80)}},
    {"Left", {Fn(KEY_LEFT)}, {KeyCode::Scan(75)}},
    {"Right", {Fn(KEY_RIGHT)}, {KeyCode::Scan(77)}},
    {"PgUp", {Fn(KEY_PPAGE)}, {KeyCode::Scan(73)}},
    {"KeypadPgUp", {Fn(KEY_A3)}, {KeyCode::Scan(73)}},
    {"PgDn", {Fn(KEY_NPAGE)}, {KeyCode::Scan(81)}},
    {"KeypadPgDn", {Fn(KEY_C3)}, {KeyCode::Scan(81)}},
    {"Home", {Fn(KEY_HOME)}, {KeyCode::Scan(71)}},
    {"KeypadHome", {Fn(KEY_A1)}, {KeyCode::Scan(71)}},
    {"FindIsHome", {Fn(KEY_FIND)}, {KeyCode::Scan(71)}},
    {"End", {Fn(KEY_END)}, {KeyCode::Scan(79)}},
    {"KeypadEnd", {Fn(KEY_C1)}, {KeyCode::Scan(79)}},
    {"SelectIsEnd", {Fn(KEY_SELECT)}, {KeyCode::Scan(79)}},
    {"BackspaceKey", {Fn(KEY_BACKSPACE)}, {KeyCode::Char(8)}},
    {"BackspaceAsBS", {Ch(8)}, {KeyCode::Char(8)}},
    {"BackspaceAsDEL", {Ch(127)}, {KeyCode::Char(8)}},
    {"EnterAsCR", {Ch(13)}, {KeyCode::Char(13)}},
    {"EnterAsLF", {Ch(10)}, {KeyCode::Char(13)}},
    {"KeypadEnter", {Fn(KEY_ENTER)}, {KeyCode::Char(13)}},
    {"CapitalHIsNotUp", {Ch('H')}, {KeyCode::Char(72)}},
    {"Letter", {Ch('y')}, {KeyCode::Char(121)}},
    {"Blank", {Ch(' ')}, {KeyCode::Char(32)}},
    {"Tilde", {Ch('~')}, {KeyCode::Char(126)}},
    {"Digits", {Ch('4'), Ch('2')}, {KeyCode::Char(52), KeyCode::Char(50)}},
    {"F1", {Fn(KEY_F(1))}, {KeyCode::Scan(59)}},
    {"KeypadCentreIsUnknown", {Fn(KEY_B2)}, {kUnknownKey}},
    {"NulIsUnknown", {Ch(0)}, {kUnknownKey}},
    {"NonAsciiIsUnknown", {Ch(0xE9)}, {kUnknownKey}},
    {"LoneEsc", {Ch(27)}, {KeyCode::Char(27)}},
    {"EscThenLetter", {Ch(27), Ch('y')}, {KeyCode::Char(27), KeyCode::Char(121)}},
    {"EscTwice", {Ch(27), Ch(27)}, {KeyCode::Char(27), KeyCode::Char(27)}},
    {"EscThenArrow", {Ch(27), Fn(KEY_UP)}, {KeyCode::Char(27), KeyCode::Scan(72)}},
    {"UnknownCsi", {Ch(27), Ch('['), Ch('1'), Ch(';'), Ch('5'), Ch('A')}, {kUnknownKey}},
    {"UnknownSs3", {Ch(27), Ch('O'), Ch('P')}, {kUnknownKey}},
    {"CsiCutShort", {Ch(27), Ch('[')}, {kUnknownKey}},
    {"CsiThenKey",
     {Ch(27), Ch('['), Ch('2'), Ch('4'), Ch('~'), Ch('y')},
     {kUnknownKey, KeyCode::Char(121)}},
    {"CsiBrokenByEnter", {Ch(27), Ch('['), Ch('1'), Ch(13)}, {kUnknownKey, KeyCode::Char(13)}},
    {"CsiBrokenByEsc",
     {Ch(27), Ch('['), Ch(27), Ch('x')},
     {kUnknownKey, KeyCode::Char(27), KeyCode::Char(120)}},
};

class KeyDecoderTest : public testing::TestWithParam<Case> {};

TEST_P(KeyDecoderTest, DecodesTheBurst) {
  EXPECT_EQ(Decode(GetParam().typed), GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyDecoderTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

// The unknown key must not be mistaken for any key a routine acts on.
TEST(KeyDecoderTest, UnknownKeyIsNoKeyTheProgramActsOn) {
  for (KeyCode acted : {keys::Backspace, keys::Enter, keys::Esc, keys::Home, keys::Up, keys::PgUp,
                        keys::Left, keys::Right, keys::End, keys::Down, keys::PgDn}) {
    EXPECT_NE(kUnknownKey, acted);
  }
  EXPECT_TRUE(kUnknownKey.extended);
}

// Keys arriving one at a time, with the decoder emptied between them, keep their order.
TEST(KeyDecoderTest, SequenceSplitAcrossReadsIsStillOneKey) {
  KeyDecoder decoder;
  decoder.Feed(Ch(27));
  EXPECT_TRUE(decoder.Open());
  EXPECT_FALSE(decoder.Next());
  decoder.Feed(Ch('['));
  decoder.Feed(Ch('1'));
  EXPECT_FALSE(decoder.Next());
  decoder.Feed(Ch('~'));
  EXPECT_FALSE(decoder.Open());
  EXPECT_EQ(decoder.Next(), kUnknownKey);
  EXPECT_FALSE(decoder.Next());
}

}  // namespace
}  // namespace fl
