#include "terminal/color_map.h"

#include <array>

namespace fl {
namespace {

constexpr std::array<short, 8> kCursesOfPc{0, 4, 2, 6, 1, 5, 3, 7};
constexpr int kWhite = 7;

// Foregrounds per background: 8 in 8-colour mode (bright by bold), 16 with real bright colours.
int ForegroundsPerBackground(ColorMode mode) {
  return mode == ColorMode::kSixteen ? 16 : 8;
}

// Pair numbers are background * foregrounds + foreground, except that white on black and black on
// black trade places: white on black must be pair 0, the one pair curses fixes (an 8-colour xterm
// has exactly 64 pairs, 0..63, so no pair can be spared for it).
int SwapWhiteOnBlack(int pair) {
  if (pair == kWhite) return 0;
  if (pair == 0) return kWhite;
  return pair;
}

}  // namespace

ColorMode ChooseColorMode(bool hasColors, int colors, int pairs) {
  if (!hasColors) return ColorMode::kMono;
  if (colors >= 16 && pairs >= 8 * 16) return ColorMode::kSixteen;
  if (colors >= 8 && pairs >= 8 * 8) return ColorMode::kEightBold;
  return ColorMode::kMono;
}

int CursesColor(int pcColor) {
  return kCursesOfPc[pcColor & 7];
}

int PairCount(ColorMode mode) {
  if (mode == ColorMode::kMono) return 0;
  return 8 * ForegroundsPerBackground(mode) - 1;
}

CursesPair PairColors(ColorMode mode, int pair) {
  const int perBackground = ForegroundsPerBackground(mode);
  const int slot = SwapWhiteOnBlack(pair);
  const int fg = slot % perBackground;
  const int brightOffset = fg >= 8 ? 8 : 0;
  return {static_cast<short>(CursesColor(fg) + brightOffset),
          static_cast<short>(CursesColor(slot / perBackground))};
}

CellStyle StyleFor(ColorMode mode, int pcForeground, int pcBackground) {
  const int fg = pcForeground & 15;
  const int bg = pcBackground & 7;
  const bool bright = fg >= 8;
  switch (mode) {
    case ColorMode::kMono:
      // The highlight colours are always something on white: show them in reverse video.
      return {0, bright, bg == kWhite};
    case ColorMode::kEightBold:
      return {static_cast<short>(SwapWhiteOnBlack(bg * 8 + (fg & 7))), bright, false};
    case ColorMode::kSixteen:
      return {static_cast<short>(SwapWhiteOnBlack(bg * 16 + fg)), false, false};
  }
  return {};
}

}  // namespace fl
