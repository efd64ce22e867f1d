#pragma once
// PC text colours (0..15) on curses colours and colour pairs. Pure: the terminal code asks these
// functions which pairs to make at start-up and which pair and attributes a cell needs.
//
// The PC numbers its colours blue=1, green=2, red=4 (bit order BGR); curses numbers them red=1,
// green=2, blue=4. Bit 3 is "bright": a real colour (curses 8..15) on terminals with 16 colours,
// bold on terminals with 8. Backgrounds show their low three bits only.
namespace fl {

enum class ColorMode {
  kMono,       // no colours or too few pairs: highlight by reverse video
  kEightBold,  // 8 colours: bright foregrounds by bold
  kSixteen,    // 16 or more colours: every foreground a real colour
};

ColorMode ChooseColorMode(bool hasColors, int colors, int pairs);

// The curses colour of a PC colour's low three bits.
int CursesColor(int pcColor);

struct CursesPair {
  short fg = 0;
  short bg = 0;
  bool operator==(const CursesPair&) const = default;
};

struct CellStyle {
  short pair = 0;
  bool bold = false;
  bool reverse = false;
  bool operator==(const CellStyle&) const = default;
};

// Pairs 1..PairCount(mode) are made with PairColors; pair 0 is white on black, which curses does
// not let a program redefine except through assume_default_colors.
int PairCount(ColorMode mode);
CursesPair PairColors(ColorMode mode, int pair);
CellStyle StyleFor(ColorMode mode, int pcForeground, int pcBackground);

}  // namespace fl
