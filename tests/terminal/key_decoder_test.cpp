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

struct Case {
  std::string name;
  std::string typed;  // the bytes that arrived in one burst
  std::vector<KeyCode> keys;
  friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
};

// Feeds one burst of bytes, then reports that nothing more came within the escape delay, as the
// terminal does.
std::vector<KeyCode> Decode(const std::string& typed,
                            std::vector<KeySequence> sequences = CommonKeySequences()) {
  KeyDecoder decoder(std::move(sequences));
  for (char byte : typed) decoder.Feed(static_cast<unsigned char>(byte));
  decoder.EndOfInput();
  std::vector<KeyCode> keys;
  while (const auto key = decoder.Next()) keys.push_back(*key);
  return keys;
}

constexpr KeyCode kU = kUnknownKey;
constexpr KeyCode C(int ch) {
  return KeyCode::Char(ch);
}

const std::vector<Case> kCases{
    {"UpCsi", "\x1b[A", {keys::Up}},
    {"UpSs3", "\x1bOA", {keys::Up}},
    {"DownCsi", "\x1b[B", {keys::Down}},
    {"DownSs3", "\x1bOB", {keys::Down}},
    {"LeftRight", "\x1b[D\x1bOC", {keys::Left, keys::Right}},
    {"PgUpPgDn", "\x1b[5~\x1b[6~", {keys::PgUp, keys::PgDn}},
    {"HomeEndXterm", "\x1bOH\x1bOF", {keys::Home, keys::End}},
    {"HomeEndVt220", "\x1b[1~\x1b[4~", {keys::Home, keys::End}},
    {"HomeEndRxvt", "\x1b[7~\x1b[8~", {keys::Home, keys::End}},
    {"KeypadEnter", "\x1bOM", {keys::Enter}},
    {"F1", "\x1bOP", {keys::F1}},
    {"BackspaceAsBS", "\x08", {keys::Backspace}},
    {"BackspaceAsDEL", "\x7f", {keys::Backspace}},
    {"EnterAsCR", "\r", {keys::Enter}},
    {"EnterAsLF", "\n", {keys::Enter}},
    {"CapitalHIsNotUp", "H", {C('H')}},
    {"Letters", "y~ ", {C('y'), C('~'), C(' ')}},
    {"Digits", "42", {C('4'), C('2')}},
    {"NulIsUnknown", std::string(1, '\0'), {kU}},
    {"LoneEsc", "\x1b", {keys::Esc}},
    {"EscTwice", "\x1b\x1b", {keys::Esc, keys::Esc}},
    {"EscThenArrow", "\x1b\x1b[A", {keys::Esc, keys::Up}},
    // Alt sends Esc and the key together: one key no screen knows, not Esc.
    {"Alt7",
     "\x1b"
     "7",
     {kU}},
    {"AltX", "\x1bx", {kU}},
    {"AltXThenKeys",
     "\x1bx"
     "5\r",
     {kU, C('5'), keys::Enter}},
    {"AltEnter", "\x1b\r", {kU}},
    {"UnknownCsi", "\x1b[1;5A", {kU}},
    {"UnknownSs3", "\x1bOz", {kU}},
    {"CsiCutShort", "\x1b[", {kU}},
    {"CsiThenKey", "\x1b[24~y", {kU, C('y')}},
    {"CsiBrokenByEnter", "\x1b[1\r", {kU, keys::Enter}},
    {"CsiBrokenByEsc", "\x1b[\x1bx", {kU, kU}},
    // Beyond ASCII: whole characters and stray bytes alike are unknown keys, and the keys after
    // them come through.
    {"EAcuteUtf8",
     "\xc3\xa9"
     "7",
     {kU, C('7')}},
    {"UUmlautUtf8", "\xc3\xbc\x1bOB", {kU, keys::Down}},
    {"Pound", "\xc2\xa3\r", {kU, keys::Enter}},
    {"Emoji",
     "\xf0\x9f\x98\x80"
     "x",
     {kU, C('x')}},
    {"LoneLatin1EAcute", "\xe9", {kU}},
    {"Latin1EAcuteThenDown", "\xe9\x1b[B", {kU, keys::Down}},
    {"Latin1EAcuteThenLetter", "\xe9y", {kU, C('y')}},
    {"TruncatedUtf8ThenEnter", "\xe2\x82\r", {kU, keys::Enter}},
    {"TruncatedUtf8AtEnd", "\xf0\x9f\x98", {kU}},
    {"StrayContinuationByte",
     "\xa9"
     "1",
     {kU, C('1')}},
    {"AltEAcute",
     "\x1b\xc3\xa9"
     "2",
     {kU, kU, C('2')}},
    // Ctrl-L asks for the whole screen again; the terminal acts on it, no screen sees it.
    {"CtrlLRedraws", "\x0c", {kRedrawKey}},
    // The numeric keypad in application mode types what its keys show, corners included.
    {"KeypadDigits",
     "\x1bOp\x1bOq\x1bOr\x1bOs\x1bOt\x1bOu\x1bOv\x1bOw\x1bOx\x1bOy",
     {C('0'), C('1'), C('2'), C('3'), C('4'), C('5'), C('6'), C('7'), C('8'), C('9')}},
    {"KeypadPointAndOperators",
     "\x1bOn\x1bOk\x1bOm\x1bOj\x1bOo",
     {C('.'), C('+'), C('-'), C('*'), C('/')}},
    {"KeypadEnterAfterDigits", "\x1bOr\x1bOp\x1bOM", {C('2'), C('0'), keys::Enter}},
    // The Linux console's F1 to F5 are function keys, not letters after an unknown key.
    {"LinuxConsoleF1ToF5",
     "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
     {keys::F1, KeyCode::Scan(60), KeyCode::Scan(61), KeyCode::Scan(62), KeyCode::Scan(63)}},
    {"LinuxConsoleOtherLetter", "\x1b[[Zx", {kU, C('x')}},
    // Sequences no key sends: each whole one is one unknown key, and the key after it comes.
    {"X10MouseReport", "\x1b[M !!y", {kU, C('y')}},
    {"X10MouseReportBeyondAscii",
     "\x1b[M#\xff\xa0"
     "5",
     {kU, C('5')}},
    {"X10MouseReportOfEscAndDigits",
     "\x1b[M\x1b"
     "12\r",
     {kU, keys::Enter}},
    {"X10MouseReportCutShort", "\x1b[M ", {kU}},
    {"OscEndedByBel",
     "\x1b]11;rgb:0000/0000/0000\x07"
     "7",
     {kU, C('7')}},
    {"OscEndedByStringTerminator",
     "\x1b]10;rgb:ffff/ffff/ffff\x1b\\"
     "7",
     {kU, C('7')}},
    {"OscCutByKey", "\x1b]11;rgb\x1b[A", {kU, keys::Up}},
    {"OscCutShort", "\x1b]11;", {kU}},
    {"EightBitCsi",
     "\x9b"
     "1;5A"
     "y",
     {kU, C('y')}},
    {"EightBitSs3", "\x8fPy", {kU, C('y')}},
    {"EightBitCsiCutByEnter",
     "\x9b"
     "12\r",
     {kU, keys::Enter}},
};

class KeyDecoderTest : public testing::TestWithParam<Case> {};

TEST_P(KeyDecoderTest, DecodesTheBurst) {
  EXPECT_EQ(Decode(GetParam().typed), GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyDecoderTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

// A sequence that never ends is one unknown key once it reaches the longest the decoder keeps;
// the rest of it is dropped as it comes, and the key after it is read as itself.
TEST(KeyDecoderTest, OverlongSequenceIsOneUnknownKeyAndItsRestIsDropped) {
  struct Row {
    std::string name, junk, after;
    std::vector<KeyCode> keys;
  };
  const std::string digits(200'000, '7');
  const std::string text(200'000, 'a');
  for (const Row& row : {
           Row{"csi", "\x1b[" + digits + "~", "5", {kUnknownKey, C('5')}},
           Row{"csiCutByEnter", "\x1b[" + digits, "\r5", {kUnknownKey, keys::Enter, C('5')}},
           Row{"eightBitCsi", "\x9b" + digits + "A", "5", {kUnknownKey, C('5')}},
           Row{"oscBel", "\x1b]2;" + text + "\x07", "5", {kUnknownKey, C('5')}},
           Row{"oscSt", "\x1b]2;" + text + "\x1b\\", "5", {kUnknownKey, C('5')}},
           Row{"oscCutByKey", "\x1b]2;" + text, "\x1b[B", {kUnknownKey, keys::Down}},
           Row{"oscCutByEsc", "\x1b]2;" + text, "\x1b", {kUnknownKey, keys::Esc}},
       }) {
    KeyDecoder decoder;
    for (char byte : row.junk + row.after) decoder.Feed(static_cast<unsigned char>(byte));
    decoder.EndOfInput();
    std::vector<KeyCode> keys;
    while (const auto key = decoder.Next()) keys.push_back(*key);
    EXPECT_EQ(keys, row.keys) << row.name;
  }
}

// A dropped sequence that stalls has ended: the next burst is decoded afresh.
TEST(KeyDecoderTest, DroppingEndsWhenTheSequenceStalls) {
  KeyDecoder decoder;
  for (char byte : "\x1b[" + std::string(100, '1')) decoder.Feed(static_cast<unsigned char>(byte));
  EXPECT_TRUE(decoder.Open());
  decoder.EndOfInput();
  EXPECT_FALSE(decoder.Open());
  decoder.Feed('4');
  EXPECT_EQ(decoder.Next(), kUnknownKey);
  EXPECT_EQ(decoder.Next(), C('4'));
}

// The description's corner keys (ka1 ...) are the keypad's digits in application mode: the digits
// win.
TEST(KeyDecoderTest, KeypadDigitsWinOverTheDescriptionsCorners) {
  std::vector<KeySequence> sequences{{"\x1bOw", KEY_A1}, {"\x1bOs", KEY_C3}};
  EXPECT_EQ(Decode("\x1bOw\x1bOs", sequences), (std::vector<KeyCode>{C('7'), C('3')}));
}

TEST(KeyDecoderTest, EscapeDelay) {
  struct Row {
    const char* escdelay;
    const char* sshTty;
    int ms;
  };
  for (const Row& row : {
           Row{nullptr, nullptr, 25},
           Row{nullptr, "/dev/pts/3", 100},
           Row{nullptr, "", 25},
           Row{"200", nullptr, 200},
           Row{"10", "/dev/pts/3", 10},
           Row{"0", nullptr, 25},
           Row{"junk", "/dev/pts/3", 100},
           Row{"99999", nullptr, 25},
       }) {
    EXPECT_EQ(ChooseEscapeDelayMs(row.escdelay, row.sshTty), row.ms)
        << (row.escdelay ? row.escdelay : "unset") << " " << (row.sshTty ? row.sshTty : "unset");
  }
}

// The unknown key must not be mistaken for any key a routine acts on.
TEST(KeyDecoderTest, UnknownKeyIsNoKeyTheProgramActsOn) {
  for (KeyCode acted : {keys::Backspace, keys::Enter, keys::Esc, keys::Home, keys::Up, keys::PgUp,
                        keys::Left, keys::Right, keys::End, keys::Down, keys::PgDn}) {
    EXPECT_NE(kUnknownKey, acted);
  }
  EXPECT_TRUE(kUnknownKey.extended);
}

// Bytes arriving one read at a time still make one key.
TEST(KeyDecoderTest, SequenceSplitAcrossReadsIsStillOneKey) {
  KeyDecoder decoder;
  decoder.Feed(0x1b);
  EXPECT_TRUE(decoder.Open());
  EXPECT_FALSE(decoder.Next());
  decoder.Feed('[');
  decoder.Feed('2');
  EXPECT_FALSE(decoder.Next());
  decoder.Feed('~');
  EXPECT_FALSE(decoder.Open());
  EXPECT_EQ(decoder.Next(), KeyCode::Scan(82));  // Ins
  EXPECT_FALSE(decoder.Next());
}

// The terminal description's own sequences come first: a terminal whose Home key sends a string
// no other terminal uses still gets Home.
TEST(KeyDecoderTest, SequencesOfTheDescriptionAreKnown) {
  std::vector<KeySequence> sequences{{"\x1b[9~", KEY_HOME}, {"\x1b[H", KEY_END}};
  EXPECT_EQ(Decode("\x1b[9~\x1b[H", sequences), (std::vector<KeyCode>{keys::Home, keys::End}));
}

// The PC keys for curses' function keys: the keypad corners and the VT220 Find/Select keys stand
// for Home/PgUp/End/PgDn; keys the program ignores keep their own scan codes.
TEST(KeyDecoderTest, FunctionKeysMapToScanCodes) {
  struct Row {
    int curses;
    KeyCode key;
  };
  for (const Row& row : {
           Row{KEY_UP, keys::Up},
           Row{KEY_DOWN, keys::Down},
           Row{KEY_A3, keys::PgUp},
           Row{KEY_C3, keys::PgDn},
           Row{KEY_A1, keys::Home},
           Row{KEY_FIND, keys::Home},
           Row{KEY_C1, keys::End},
           Row{KEY_SELECT, keys::End},
           Row{KEY_ENTER, keys::Enter},
           Row{KEY_BACKSPACE, keys::Backspace},
           Row{KEY_F(2), KeyCode::Scan(60)},
           Row{KEY_B2, kUnknownKey},
       }) {
    EXPECT_EQ(DecodeSingle({true, row.curses}), row.key) << row.curses;
  }
}

}  // namespace
}  // namespace fl
