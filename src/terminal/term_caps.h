#pragma once
// What the frame writer needs from the terminal description: the strings for moving the cursor,
// erasing, colours and the line-drawing set, and the flags that say how the terminal erases and
// wraps. Loaded once at start-up; a test builds one by hand.
#include <string>

#include "terminal/color_map.h"

namespace fl {

struct TermCaps {
  // Cursor placement and moves (cup is required; the others are used where they are shorter).
  std::string cup, hpa, cuf, cub1, cr, cud1;
  // Erasing: whole screen, to the end of the line. With bce they paint the current background;
  // without it they paint the terminal's own default colour, which need not be the program's.
  std::string clear, el;
  bool bce = false;
  // Automatic margins: writing the last column leaves the cursor there (xenl) or wraps at once.
  bool am = false, xenl = false;
  // Attributes and colours.
  std::string sgr0, setaf, setab, bold, rev;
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
std::string Param(const std::string& capability, int a, int b = 0);

// Several SGR sequences as one ("\e[34m" + "\e[47m" = "\e[34;47m") when each is a plain ECMA-48
// SGR; otherwise simply one after the other.
std::string MergeSgr(const std::string& first, const std::string& second);

}  // namespace fl
