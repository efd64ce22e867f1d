#pragma once
// What the frame writer needs from the terminal description: the strings for moving the cursor,
// erasing, colours and the line-drawing set, and the flags that say how the terminal erases and
// wraps. Loaded once at start-up; a test builds one by hand.
#include <string>

#include "terminal/color_map.h"

namespace fl {

struct TermCaps {
  // Cursor placement and moves (cup is required; the others are used where they are shorter).
  std::string cup, home, hpa, vpa, cuf, cub, cub1, cr, cud, cud1, cuu, cuu1;
  // cud1 is a line feed: with output processing off (the terminal's program modes) it moves
  // straight down, keeping the column.
  bool pureLineFeed = false;
  // Erasing: whole screen, to the end of the line, N characters. With bce they paint the current
  // background; without it they paint the terminal's own default colour, which need not be the
  // program's.
  std::string clear, el, ech;
  bool bce = false;
  // Repeating the character just written (its first parameter the character, as %c).
  std::string rep;
  // Automatic margins: writing the last column leaves the cursor there (xenl) or wraps at once.
  bool am = false, xenl = false;
  // Attributes and colours.
  std::string sgr0, setaf, setab, bold, rev;
  // Leaving reverse video alone (rmso where standout is reverse video); empty: only sgr0 does.
  std::string exitReverse;
  ColorMode colorMode = ColorMode::kMono;
  // The cursor, and the line-drawing set for locales that cannot encode the box characters.
  // enacs makes the line-drawing set the one smacs shifts to: many terminals (vt100, screen,
  // tmux, the Linux console) shift with SO to a G1 set that is plain ASCII until enacs names it.
  std::string civis, cnorm, smacs, rmacs, acsc, enacs;
  bool unicode = true;  // the locale encodes UTF-8: box characters are sent as themselves

  // Entering and leaving the program's screen: the alternate screen and the keypad's own codes.
  std::string smcup, rmcup, smkx, rmkx;

  // The description set up with setupterm for the terminal in use.
  static TermCaps FromTerminfo(bool unicode);
};

// A parameterised capability with its arguments filled in; empty when the capability is absent.
// Parameters equal to their default (1 for cursor moves, erases and repeats) are left out, as
// ECMA-48 allows: "\e[5;1H" is sent as "\e[5H", "\e[1;1H" as "\e[H".
std::string Param(const std::string& capability, int a, int b = 0);

// The bytes that repeat the character just written `count` more times: the description's rep
// without the character it writes first. Empty when rep is absent or does not write the
// character first (it could then not follow a character of several bytes).
std::string RepeatLast(const std::string& rep, int count);

// Several SGR sequences as one ("\e[34m" + "\e[47m" = "\e[34;47m") when each is a plain ECMA-48
// SGR; otherwise simply one after the other.
std::string MergeSgr(const std::string& first, const std::string& second);

}  // namespace fl
