// The frame writer's bytes, played on an emulated terminal, show exactly the model: every cell's
// character and colours, after every frame, whether the terminal erases in the background colour
// (xterm) or not (tmux), in an 80x24 window and in a larger one.
#include "terminal/frame_writer.h"

#include <curses.h>
#include <gtest/gtest.h>
#include <term.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "terminal_screen.h"

namespace fl {
namespace {

TermCaps Caps(bool bce) {
  TermCaps caps;
  caps.cup = "\x1b[%i%p1%d;%p2%dH";
  caps.hpa = "\x1b[%i%p1%dG";
  caps.cuf = "\x1b[%p1%dC";
  caps.cub1 = "\b";
  caps.cr = "\r";
  caps.cud1 = "\n";
  caps.clear = "\x1b[H\x1b[2J";
  caps.el = "\x1b[K";
  caps.bce = bce;
  caps.am = caps.xenl = true;
  caps.sgr0 = "\x1b[m";
  caps.setaf = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
  caps.setab = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
  caps.colorMode = ColorMode::kSixteen;
  caps.civis = "\x1b[?25l";
  caps.cnorm = "\x1b[?25h";
  return caps;
}

// The curses colour the terminal shows for a PC colour (PC blue=1, ANSI blue=4).
int Shown(int pc, bool background) {
  constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsi[pc & 7] + (!background && (pc & 8) ? 8 : 0);
}

::testing::AssertionResult TerminalShows(const bench::EmulatedScreen& term, const Screen& model,
                                         int rows) {
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= Screen::kCols; ++column) {
      const Cell& want = model.At(row, column);
      const bench::Glyph& got = term.At(row - 1, column - 1);
      const bool blank = want.ch == ' ';
      if (got.ch != Cp437ToUnicode(want.ch) || got.style.bg != Shown(want.bg, true) ||
          (!blank && got.style.fg != Shown(want.fg, false))) {
        return ::testing::AssertionFailure()
               << "cell (" << row << ", " << column << ") differs; terminal shows\n"
               << term.Text() << "model\n"
               << model.Dump();
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// A few screens as the program draws them: cleared in a background, framed, highlighted,
// overwritten in parts, with the cursor shown in a field.
std::vector<Screen> Screens(int background) {
  std::vector<Screen> screens;
  Screen s;
  s.SetColors(7, background);
  s.ClearScreen();
  s.PlaceCursor(1, 1, false);
  screens.push_back(s);
  s.PlaceCursor(9, 27);
  s.WriteText("\xC9\xCD\xCD\xCD\xCD\xCD\xBB");
  s.PlaceCursor(10, 27);
  s.SetColors(background, 7);
  s.WriteText("ITEM ONE");
  s.SetColors(14, background);
  s.WriteText(" bright");
  s.SetColors(7, background);
  s.PlaceCursor(23, 1);
  s.WriteText(std::string(80, 'x'), true);
  screens.push_back(s);
  s.PlaceCursor(10, 27);
  s.WriteText("ITEM ONE");
  s.PlaceCursor(11, 27);
  s.SetColors(background, 7);
  s.WriteText("ITEM TWO");
  s.SetColors(7, background);
  s.PlaceCursor(23, 40);
  s.WriteText("   ");
  s.PlaceCursor(20, 25);
  s.WriteText("NAME: ");
  s.PlaceCursor(20, 31, true);
  screens.push_back(s);
  s.ClearScreen();
  s.PlaceCursor(2, 2, false);
  s.WriteText("ANOTHER SCREEN");
  screens.push_back(s);
  return screens;
}

struct WindowCase {
  std::string name;
  bool bce;
  int rows, cols;
  int background;
  friend void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }
};

class FrameWriterTest : public testing::TestWithParam<WindowCase> {};

TEST_P(FrameWriterTest, EveryFrameShowsTheModel) {
  const WindowCase& c = GetParam();
  FrameWriter writer(Caps(c.bce));
  bench::EmulatedScreen term(c.rows, c.cols);
  for (const Screen& screen : Screens(c.background)) {
    term.Feed(writer.Frame(screen, c.rows, c.cols));
    ASSERT_TRUE(TerminalShows(term, screen, std::min(c.rows, Screen::kRows)));
    EXPECT_EQ(term.cursorVisible(), screen.CursorVisible());
    if (screen.CursorVisible()) {
      EXPECT_EQ(term.cursorRow() + 1, screen.CursorRow());
      EXPECT_EQ(term.cursorCol() + 1, screen.DisplayColumn());
    }
    // Outside the model the window has the model's background.
    for (int row = 0; row < c.rows; ++row) {
      for (int col = row < Screen::kRows ? Screen::kCols : 0; col < c.cols; ++col) {
        ASSERT_EQ(term.At(row, col).style.bg, Shown(c.background, true)) << row << "," << col;
      }
    }
    EXPECT_EQ(writer.Frame(screen, c.rows, c.cols), "") << "nothing changed, nothing written";
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, FrameWriterTest,
                         testing::Values(WindowCase{"EraseInBackground", true, 25, 80, 1},
                                         WindowCase{"NoEraseInBackground", false, 25, 80, 1},
                                         WindowCase{"BlackNoErase", false, 25, 80, 0},
                                         WindowCase{"Rows24", true, 24, 80, 1},
                                         WindowCase{"Rows24NoErase", false, 24, 80, 4},
                                         WindowCase{"Larger", true, 30, 100, 1},
                                         WindowCase{"LargerNoErase", false, 30, 100, 2}),
                         [](const auto& info) { return info.param.name; });

// A one-cell change costs the cell, a short move and nothing else: no colour reset, no cursor
// return after the frame.
TEST(FrameWriterCostTest, OneChangedCellIsAMoveAndTheCell) {
  FrameWriter writer(Caps(true));
  Screen screen;
  screen.PlaceCursor(1, 1, false);
  writer.Frame(screen, 25, 80);
  screen.PlaceCursor(12, 40);
  screen.WriteText("A");
  EXPECT_EQ(writer.Frame(screen, 25, 80), "\x1b[12;40HA");
  screen.WriteText("B");
  EXPECT_EQ(writer.Frame(screen, 25, 80), "B");
}

// Without UTF-8 the box characters go through the terminal's line-drawing set. Terminals that
// shift to it with SO (vt100, screen, tmux, the Linux console) hold plain ASCII there until enacs
// names the set, so the writer names it before its first use, and again once it has forgotten
// the terminal (another program may have used it meanwhile).
TEST(FrameWriterLineDrawingTest, BoxesShowWhereTheShiftedSetStartsAsAscii) {
  TermCaps caps = Caps(true);
  caps.unicode = false;
  caps.smacs = "\x0e";
  caps.rmacs = "\x0f";
  caps.enacs = "\x1b(B\x1b)0";
  caps.acsc = "jjkkllmmnnqqvvwwxx";
  FrameWriter writer(caps);
  Screen screen;
  screen.PlaceCursor(9, 27, false);
  screen.WriteText("\xC9\xCD\xBB MENU");
  for (int pass = 1; pass <= 2; ++pass) {
    bench::EmulatedScreen term(25, 80);
    term.Feed("\x1b)B");  // the shifted set is ASCII, as these terminals start
    term.Feed(writer.Frame(screen, 25, 80));
    EXPECT_EQ(term.At(8, 26).ch, U'\u250C') << "pass " << pass << "\n" << term.Text();
    EXPECT_EQ(term.At(8, 27).ch, U'\u2500') << "pass " << pass;
    EXPECT_EQ(term.At(8, 28).ch, U'\u2510') << "pass " << pass;
    EXPECT_EQ(term.At(8, 30).ch, U'M') << "pass " << pass;
    writer.Forget();
  }
}

// ---- The terminals' own descriptions, every operation they offer ----

// The screens of the program that give each operation work: full rows of one box character
// (rep), a panel blanked in the middle of rows (ech), a highlight moved (reverse video), bright
// text, rows of one letter up to the last column, cursors placed all over (vpa, cud, cuu, home).
std::vector<Screen> ProgramLikeScreens(int background) {
  std::vector<Screen> screens = Screens(background);
  Screen s = screens.back();
  const std::string line(78, '\xCD');
  s.PlaceCursor(1, 2);
  s.WriteText(line, true);
  s.PlaceCursor(23, 2);
  s.WriteText(line, true);
  for (int row = 2; row <= 22; ++row) {
    s.PlaceCursor(row, 1);
    s.WriteText("\xBA");
    s.PlaceCursor(row, 42);
    s.WriteText("\xBA" + std::string(row % 3 == 0 ? 30 : 5, 'A' + row % 26));
    s.PlaceCursor(row, 80);
    s.WriteText("\xBA", true);
  }
  s.PlaceCursor(5, 3);
  s.SetColors(background, 7);
  s.WriteText("HIGHLIGHTED ROW     ");
  s.SetColors(7, background);
  s.PlaceCursor(1, 1, false);
  screens.push_back(s);
  // The panel blanked, the highlight one row down, the cursor in a field.
  for (int row = 3; row <= 21; ++row) {
    s.PlaceCursor(row, 43);
    s.WriteText(std::string(37, ' '));
  }
  s.PlaceCursor(5, 3);
  s.WriteText("HIGHLIGHTED ROW     ");
  s.PlaceCursor(6, 3);
  s.SetColors(background, 7);
  s.WriteText("NEXT ROW            ");
  s.SetColors(15, background);
  s.PlaceCursor(7, 3);
  s.WriteText("BRIGHT TEXT");
  s.SetColors(7, background);
  s.PlaceCursor(12, 60, true);
  screens.push_back(s);
  // Moves up and down in one column, a row of one letter to the last column, back home.
  s.PlaceCursor(13, 60);
  s.WriteText("7");
  s.PlaceCursor(10, 60);
  screens.push_back(s);
  s.PlaceCursor(11, 1);
  s.WriteText(std::string(80, 'z'), true);
  s.PlaceCursor(14, 60);
  screens.push_back(s);
  s.PlaceCursor(1, 1);
  screens.push_back(s);
  s.ClearScreen();
  s.PlaceCursor(9, 27);
  s.WriteText("AFTER A CLEAR");
  s.PlaceCursor(1, 1, false);
  screens.push_back(s);
  return screens;
}

// What the terminal should show for a model cell in the colour mode: the colour map's pair and
// attributes, the box characters as the line-drawing set shows them where the locale lacks them.
struct Look {
  char32_t ch;
  int fg, bg;
  bool bold, reverse;
};

Look Wanted(const TermCaps& caps, const Cell& cell) {
  char32_t ch = Cp437ToUnicode(cell.ch);
  if (!caps.unicode && cell.ch >= 128) {
    constexpr std::pair<uint8_t, char32_t> kSingle[] = {{186, U'│'}, {187, U'┐'}, {188, U'┘'},
                                                        {200, U'└'}, {201, U'┌'}, {205, U'─'}};
    for (const auto& [code, single] : kSingle)
      if (code == cell.ch) ch = single;
  }
  const CellStyle style = StyleFor(caps.colorMode, cell.fg, cell.bg);
  if (caps.colorMode == ColorMode::kMono) return {ch, -1, -1, style.bold, style.reverse};
  const CursesPair pair = PairColors(caps.colorMode, style.pair);
  return {ch, pair.fg, pair.bg, style.bold, false};
}

::testing::AssertionResult ShowsTheModel(const TermCaps& caps, const bench::EmulatedScreen& term,
                                         const Screen& model) {
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kCols; ++column) {
      const Look want = Wanted(caps, model.At(row, column));
      const bench::Glyph& glyph = term.At(row - 1, column - 1);
      const bench::Style got = glyph.style.Shown();
      const bool blank = want.ch == U' ';
      const bool same = glyph.ch == want.ch && got.bg == want.bg && got.reverse == want.reverse &&
                        (blank || (got.fg == want.fg && got.bold == want.bold));
      if (!same) {
        return ::testing::AssertionFailure()
               << "cell (" << row << ", " << column << ") differs; terminal shows\n"
               << term.Text() << "model\n"
               << model.Dump();
      }
    }
  }
  return ::testing::AssertionSuccess();
}

struct DescribedCase {
  std::string term;
  bool unicode;
  int rows, cols;
  friend void PrintTo(const DescribedCase& c, std::ostream* out) { *out << c.term; }
};

class DescribedTerminalTest : public testing::TestWithParam<DescribedCase> {
 protected:
  // The description as the program loads it, for a terminal that need not be the one in use.
  static TermCaps Load(const std::string& term, bool unicode) {
    int status = 0;
    if (setupterm(term.c_str(), STDERR_FILENO, &status) != OK) return {};
    TermCaps caps = TermCaps::FromTerminfo(unicode);
    del_curterm(cur_term);
    return caps;
  }
};

// Whatever operations the description offers, every frame leaves exactly the model's screen, and
// a frame with nothing changed is empty.
TEST_P(DescribedTerminalTest, EveryFrameShowsTheModel) {
  const DescribedCase& c = GetParam();
  const TermCaps caps = Load(c.term, c.unicode);
  if (caps.cup.empty()) GTEST_SKIP() << "no description of " << c.term;
  for (int background : {1, 0, 4}) {
    FrameWriter writer(caps);
    bench::EmulatedScreen term(c.rows, c.cols);
    term.SetEraseInBackground(caps.bce);
    term.Feed(caps.enacs.empty() ? "" : "\x1b)B");  // a shifted set that starts as ASCII
    int frame = 0;
    for (const Screen& screen : ProgramLikeScreens(background)) {
      term.Feed(writer.Frame(screen, c.rows, c.cols));
      ASSERT_TRUE(ShowsTheModel(caps, term, screen))
          << "frame " << frame << ", background " << background;
      if (!caps.civis.empty()) {
        EXPECT_EQ(term.cursorVisible(), screen.CursorVisible()) << frame;
      }
      if (screen.CursorVisible()) {
        EXPECT_EQ(term.cursorRow() + 1, screen.CursorRow()) << frame;
        EXPECT_EQ(term.cursorCol() + 1, screen.DisplayColumn()) << frame;
      }
      EXPECT_EQ(writer.Frame(screen, c.rows, c.cols), "") << frame;
      ++frame;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, DescribedTerminalTest,
    testing::Values(DescribedCase{"xterm-256color", true, 25, 80},
                    DescribedCase{"xterm-256color", false, 25, 80},
                    DescribedCase{"xterm-256color", true, 30, 100},
                    DescribedCase{"tmux-256color", true, 25, 80},
                    DescribedCase{"tmux-256color", false, 25, 80},
                    DescribedCase{"screen", true, 25, 80}, DescribedCase{"screen", false, 25, 80},
                    DescribedCase{"vt100", true, 25, 80}, DescribedCase{"vt100", false, 25, 80},
                    DescribedCase{"linux", true, 25, 80}, DescribedCase{"linux", false, 25, 80},
                    DescribedCase{"linux", true, 30, 100}),
    [](const auto& info) {
      std::string name;
      for (char ch : info.param.term)
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      name += info.param.unicode ? "_Utf8" : "_Ascii";
      if (info.param.cols != 80) name += "_Larger";
      return name;
    });

// On xterm-256color every shortening operation is used where it is shortest, and the frame still
// shows the model.
TEST_F(DescribedTerminalTest, XtermFramesUseEveryShorteningOperation) {
  const TermCaps caps = Load("xterm-256color", true);
  if (caps.cup.empty()) GTEST_SKIP() << "no description of xterm-256color";
  struct Row {
    std::string name;
    std::function<void(Screen&)> change;
    std::string expected;
  };
  const std::vector<Row> rows{
      {"rep repeats a box character",
       [](Screen& s) {
         s.PlaceCursor(1, 2);
         s.WriteText(std::string(78, '\xCD'));
       },
       "\xE2\x95\x90\x1b[77b"},
      {"rep repeats a letter",
       [](Screen& s) {
         s.PlaceCursor(8, 1);
         s.WriteText(std::string(30, 'Q'));
       },
       "Q\x1b[29b"},
      {"ech blanks a run inside a row",
       [](Screen& s) {
         s.PlaceCursor(5, 11);
         s.WriteText(std::string(30, ' '));
       },
       "\x1b[30X"},
      {"default parameters are left out",
       [](Screen& s) {
         s.PlaceCursor(12, 1);
         s.WriteText("Z");
       },
       "\x1b[12HZ"},
      {"home",
       [](Screen& s) {
         s.PlaceCursor(1, 1);
         s.WriteText("H");
       },
       "\x1b[HH"},
      {"reverse video for the highlight",
       [](Screen& s) {
         s.PlaceCursor(5, 1);
         s.SetColors(1, 7);
         s.WriteText("ABCDEFGHIJ");
         s.SetColors(7, 1);
       },
       "\x1b[7mABCDEFGHIJ"},
      {"a line feed moves straight down",
       [](Screen& s) {
         s.PlaceCursor(20, 40);
         s.WriteText("a");
         s.PlaceCursor(21, 41);
         s.WriteText("b");
       },
       "a\nb"},
      {"vpa moves the cursor up its column",
       [](Screen& s) {
         s.PlaceCursor(20, 50);
         s.WriteText("c");
         s.PlaceCursor(3, 51, true);
       },
       "c\x1b[3d"},
  };
  for (const Row& row : rows) {
    FrameWriter writer(caps);
    bench::EmulatedScreen term(25, 80);
    Screen s;
    s.SetColors(7, 1);
    s.ClearScreen();
    s.PlaceCursor(5, 1);
    s.WriteText("ABCDEFGHIJ" + std::string(30, 'x') + "KLMNOP");
    s.PlaceCursor(1, 1, false);
    term.Feed(writer.Frame(s, 25, 80));
    row.change(s);
    const std::string frame = writer.Frame(s, 25, 80);
    term.Feed(frame);
    EXPECT_NE(frame.find(row.expected), std::string::npos) << row.name << ": " << frame;
    EXPECT_TRUE(ShowsTheModel(caps, term, s)) << row.name;
  }
}

}  // namespace
}  // namespace fl
