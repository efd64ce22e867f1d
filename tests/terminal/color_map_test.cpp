/*
 * Checks how PC text colours 0 to 15 map to curses. The first test covers which ColorMode a
 * terminal's colour and pair counts select. The parameterized cases cover which curses colours and
 * bold or reverse attributes each PC pair is shown with in each mode. The last two tests check how
 * the pair numbers are laid out.
 */
#include "terminal/color_map.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace fl {
namespace {

TEST(ColorMapTest, ChoosesTheModeFromWhatTheTerminalOffers) {
  struct Row {
    bool hasColors;
    int colors;
    int pairs;
    ColorMode mode;
  };
  // In the last two rows, 64 pairs are fewer than the 16 x 8 = 128 that kSixteen would use, and 32
  // are fewer than the 8 x 8 = 64 of kEightBold, so each falls back one mode.
  for (const Row& row : {
           Row{false, 0, 0, ColorMode::kMono},          // vt100
           Row{true, 8, 64, ColorMode::kEightBold},     // xterm
           Row{true, 16, 256, ColorMode::kSixteen},     // xterm-16color
           Row{true, 256, 65536, ColorMode::kSixteen},  // tmux-256color
           Row{true, 16, 64, ColorMode::kEightBold},    // too few pairs for 16 x 8
           Row{true, 8, 32, ColorMode::kMono},          // too few pairs for 8 x 8
       }) {
    EXPECT_EQ(ChooseColorMode(row.hasColors, row.colors, row.pairs), row.mode)
        << row.colors << " colours, " << row.pairs << " pairs";
  }
}

struct Expected {
  short fg;
  short bg;
  bool bold;
  bool reverse;
};

struct StyleCase {
  std::string name;
  ColorMode mode;
  int pcFg;
  int pcBg;
  Expected shown;
  friend void PrintTo(const StyleCase& c, std::ostream* out) { *out << c.name; }
};

// By these rows, PC 1 maps to COLOR_BLUE, 4 to COLOR_RED, 3 to COLOR_CYAN and 6 to COLOR_YELLOW.
// Bright colours 8 to 15 become COLOR_x + 8 in kSixteen but bold COLOR_x in kEightBold, as 14 on 1
// shows, and backgrounds keep only their low three bits.
const std::vector<StyleCase> kStyleCases{
    {"WhiteOnBlack16", ColorMode::kSixteen, 7, 0, {COLOR_WHITE, COLOR_BLACK, false, false}},
    {"BlackOnWhite16", ColorMode::kSixteen, 0, 7, {COLOR_BLACK, COLOR_WHITE, false, false}},
    {"BlackOnBlack16", ColorMode::kSixteen, 0, 0, {COLOR_BLACK, COLOR_BLACK, false, false}},
    {"BlueOnBrown16", ColorMode::kSixteen, 1, 6, {COLOR_BLUE, COLOR_YELLOW, false, false}},
    {"RedOnCyan16", ColorMode::kSixteen, 4, 3, {COLOR_RED, COLOR_CYAN, false, false}},
    {"YellowOnBlue16", ColorMode::kSixteen, 14, 1, {COLOR_YELLOW + 8, COLOR_BLUE, false, false}},
    {"LightBlue16", ColorMode::kSixteen, 9, 0, {COLOR_BLUE + 8, COLOR_BLACK, false, false}},
    {"BrightBackgroundShowsLowBits16",
     ColorMode::kSixteen,
     15,
     9,
     {COLOR_WHITE + 8, COLOR_BLUE, false, false}},
    {"WhiteOnBlack8", ColorMode::kEightBold, 7, 0, {COLOR_WHITE, COLOR_BLACK, false, false}},
    {"BlackOnWhite8", ColorMode::kEightBold, 0, 7, {COLOR_BLACK, COLOR_WHITE, false, false}},
    {"YellowOnBlueIsBoldBrown8",
     ColorMode::kEightBold,
     14,
     1,
     {COLOR_YELLOW, COLOR_BLUE, true, false}},
    {"DarkGreyIsBoldBlack8", ColorMode::kEightBold, 8, 0, {COLOR_BLACK, COLOR_BLACK, true, false}},
    {"BrightBackgroundShowsLowBits8",
     ColorMode::kEightBold,
     7,
     12,
     {COLOR_WHITE, COLOR_RED, false, false}},
    {"NormalMono", ColorMode::kMono, 7, 1, {COLOR_WHITE, COLOR_BLACK, false, false}},
    {"HighlightMonoIsReverse", ColorMode::kMono, 1, 7, {COLOR_WHITE, COLOR_BLACK, false, true}},
    {"BrightMonoIsBold", ColorMode::kMono, 15, 0, {COLOR_WHITE, COLOR_BLACK, true, false}},
};

class ColorStyleTest : public testing::TestWithParam<StyleCase> {};

// What the terminal shows for a PC colour pair: the pair's curses colours and the attributes.
TEST_P(ColorStyleTest, ShowsThePcColours) {
  const StyleCase& c = GetParam();
  const CellStyle style = StyleFor(c.mode, c.pcFg, c.pcBg);
  // The pair number itself is not compared; PairColors turns it back into curses colours, so the
  // check holds under any numbering StyleFor chooses.
  const CursesPair pair = PairColors(c.mode, style.pair);
  EXPECT_EQ(pair, (CursesPair{c.shown.fg, c.shown.bg}));
  EXPECT_EQ(style.bold, c.shown.bold);
  EXPECT_EQ(style.reverse, c.shown.reverse);
}

INSTANTIATE_TEST_SUITE_P(Colors, ColorStyleTest, testing::ValuesIn(kStyleCases),
                         [](const auto& info) { return info.param.name; });

// Pair 0 cannot be redefined with init_pair; only white on black may use it.
TEST(ColorMapTest, OnlyWhiteOnBlackUsesPairZero) {
  for (ColorMode mode : {ColorMode::kEightBold, ColorMode::kSixteen}) {
    EXPECT_EQ(PairColors(mode, 0), (CursesPair{COLOR_WHITE, COLOR_BLACK}));
    for (int fg = 0; fg < 16; ++fg) {
      for (int bg = 0; bg < 16; ++bg) {
        // In kEightBold, bright white 15 keeps pair 0 because its brightness goes to bold (fg & 7
        // is 7); a background of 8 counts as 0 since only the low bits are shown.
        const bool whiteOnBlack = (mode == ColorMode::kSixteen ? fg : fg & 7) == 7 && bg % 8 == 0;
        EXPECT_EQ(StyleFor(mode, fg, bg).pair == 0, whiteOnBlack) << fg << " on " << bg;
      }
    }
  }
}

// Every shown combination gets its own pair, inside the range made at start-up: an 8-colour xterm
// has no pair beyond 63.
TEST(ColorMapTest, PairsAreDistinctAndWithinTheTerminalsCount) {
  for (ColorMode mode : {ColorMode::kEightBold, ColorMode::kSixteen}) {
    const int foregrounds = mode == ColorMode::kSixteen ? 16 : 8;
    std::set<int> used;
    for (int fg = 0; fg < foregrounds; ++fg) {
      // Only backgrounds 0 to 7 are used here, because higher backgrounds share the pair of their
      // low bits.
      for (int bg = 0; bg < 8; ++bg) {
        const int pair = StyleFor(mode, fg, bg).pair;
        EXPECT_LE(pair, PairCount(mode));
        used.insert(pair);
      }
    }
    EXPECT_EQ(static_cast<int>(used.size()), foregrounds * 8);
    // PairCount counts the pairs beyond 0, which is 127 in kSixteen and 63 in kEightBold, so every
    // shown combination fits the pairs made at start-up.
    EXPECT_EQ(PairCount(mode), foregrounds * 8 - 1);
  }
}

}  // namespace
}  // namespace fl
