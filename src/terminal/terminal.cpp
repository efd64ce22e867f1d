#include "terminal/terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <term.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "console/cp437.h"

namespace fl {
namespace {

constexpr char kSizeNotice[] = "Please make this window at least 80 columns by 25 rows.";

// tigetstr's answer for a string capability, empty when the terminal lacks it (null) or the name
// is not a string capability ((char*)-1).
std::string Capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

std::string TermName() {
  const char* term = std::getenv("TERM");
  return term == nullptr ? std::string() : std::string(term);
}

// Asks the terminal description, before curses touches the terminal, whether the screens can be
// drawn at all: the terminal type must be known and able to place the cursor.
bool CanAddressCursor(std::string& error) {
  if (TermName().empty()) {
    error = "TERM is not set; cannot tell what terminal this is";
    return false;
  }
  int status = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) {
    error = "unknown terminal type \"" + TermName() + "\"";
    return false;
  }
  const bool addressable = !Capability("cup").empty();
  del_curterm(cur_term);
  if (!addressable) error = "terminal \"" + TermName() + "\" cannot place the cursor";
  return addressable;
}

// What the crash handler writes: normal attributes, a visible cursor, the normal screen buffer
// (leaving the alternate one) and the cursor keys back in normal mode.
std::string CrashResetString() {
  std::string reset;
  for (const char* name : {"sgr0", "cnorm", "rmcup", "rmkx"})
    reset += StripPadding(Capability(name));
  return reset;
}

// In a locale that cannot encode the box characters (LANG unset means "C"), ncurses' line-drawing
// set draws them through the terminal's own alternate character set.
const cchar_t* LineDrawing(uint8_t cp437) {
  const std::array<std::pair<uint8_t, const cchar_t*>, 9> table{{
      {186, WACS_D_VLINE},
      {187, WACS_D_URCORNER},
      {188, WACS_D_LRCORNER},
      {200, WACS_D_LLCORNER},
      {201, WACS_D_ULCORNER},
      {202, WACS_D_BTEE},
      {203, WACS_D_TTEE},
      {205, WACS_D_HLINE},
      {206, WACS_D_PLUS},
  }};
  for (const auto& [code, glyph] : table) {
    if (code == cp437) return glyph;
  }
  return nullptr;
}

// The character of a cell with its colours: code page 437 as Unicode where the locale can encode
// it, else ASCII and the line-drawing set.
cchar_t MakeGlyph(uint8_t code, bool unicode, attr_t attributes, short pair) {
  cchar_t glyph{};
  wchar_t text[2] = {L'?', L'\0'};
  if (code >= 32 && code <= 126) {
    text[0] = static_cast<wchar_t>(code);
  } else if (unicode) {
    text[0] = static_cast<wchar_t>(Cp437ToUnicode(code));
  } else if (const cchar_t* line = LineDrawing(code)) {
    attr_t lineAttributes = A_NORMAL;
    short ignoredPair = 0;
    getcchar(line, text, &lineAttributes, &ignoredPair, nullptr);
    attributes |= lineAttributes;
  }
  setcchar(&glyph, text, attributes, pair, nullptr);
  return glyph;
}

}  // namespace

std::unique_ptr<Terminal> Terminal::Open(std::string& error) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    error = "standard input and output must both be a terminal";
    return nullptr;
  }
  // Only the character type: ncursesw needs it for wide characters, while numbers in screens and
  // files must not follow the user's decimal comma.
  std::setlocale(LC_CTYPE, "");
  if (!CanAddressCursor(error)) return nullptr;
  std::unique_ptr<Terminal> terminal(new Terminal());
  if (!terminal->Start(error)) return nullptr;
  return terminal;
}

bool Terminal::Start(std::string& error) {
  tcgetattr(STDOUT_FILENO, &savedModes_);
  // newterm, not initscr: initscr ends the process by itself when the terminal cannot be used.
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) {
    error = "cannot start the terminal \"" + TermName() + "\"";
    return false;
  }
  // Without this an Esc key waits a whole second for the rest of a sequence that never comes.
  if (std::getenv("ESCDELAY") == nullptr) set_escdelay(25);
  cbreak();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  unicode_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  StartColors();
  signals_.ArmCrashRestore(STDOUT_FILENO, savedModes_, CrashResetString());
  CheckSize();
  return true;
}

void Terminal::StartColors() {
  colorMode_ = ColorMode::kMono;
  if (!has_colors() || start_color() != OK) return;
  colorMode_ = ChooseColorMode(true, COLORS, COLOR_PAIRS);
  if (colorMode_ == ColorMode::kMono) return;
  assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  for (int pair = 1; pair <= PairCount(colorMode_); ++pair) {
    const CursesPair colors = PairColors(colorMode_, pair);
    init_pair(static_cast<short>(pair), colors.fg, colors.bg);
  }
}

Terminal::~Terminal() {
  Close(false);
}

void Terminal::CloseCleared() {
  Close(true);
}

void Terminal::Close(bool leaveCleared) {
  if (screen_ == nullptr) return;
  endwin();
  if (leaveCleared) ClearNormalScreen();
  delscreen(screen_);
  screen_ = nullptr;
}

// endwin has left the alternate screen; clear the normal one in white on black as the last screen
// showed it, then put the attributes back for the shell.
void Terminal::ClearNormalScreen() const {
  const std::string setForeground = Capability("setaf");
  const std::string setBackground = Capability("setab");
  if (colorMode_ != ColorMode::kMono && !setForeground.empty() && !setBackground.empty()) {
    putp(tiparm(setForeground.c_str(), COLOR_WHITE));
    putp(tiparm(setBackground.c_str(), COLOR_BLACK));
  }
  putp(Capability("clear").c_str());
  putp(Capability("sgr0").c_str());
  std::fflush(stdout);
}

KeyCode Terminal::WaitKey(const Screen& shown) {
  for (;;) {
    if (const std::optional<KeyCode> key = decoder_.Next()) return *key;
    ThrowIfEndRequested();
    Show(shown);
    const bool wait = !decoder_.Open();
    RawInput input;
    switch (Read(wait, input)) {
      case ReadResult::kInput:
        decoder_.Feed(input);
        break;
      case ReadResult::kResize:
        decoder_.EndOfInput();
        CheckSize();
        break;
      case ReadResult::kNothing:
        if (!wait) decoder_.EndOfInput();
        break;
      case ReadResult::kLost:
        throw EndRequested{SIGHUP};
    }
  }
}

// A signal that lands between this check and the blocking read below is seen at the next key
// only: wget_wch offers no atomic "unblock signals and read" the way pselect does.
void Terminal::ThrowIfEndRequested() const {
  if (const int signal = SignalHandlers::EndSignal(); signal != 0) throw EndRequested{signal};
}

// Without waiting, a read only collects the rest of an escape sequence that has already arrived.
Terminal::ReadResult Terminal::Read(bool wait, RawInput& input) {
  wtimeout(stdscr, wait ? -1 : 0);
  wint_t ch = 0;
  errno = 0;
  const int status = wget_wch(stdscr, &ch);
  if (status == ERR) {
    // A blocking read ends empty only when a signal interrupted it, or at end of input: the
    // terminal has hung up and would answer every further read at once.
    const bool interrupted = errno == EINTR || SignalHandlers::EndSignal() != 0;
    return wait && !interrupted ? ReadResult::kLost : ReadResult::kNothing;
  }
  if (status == KEY_CODE_YES && ch == KEY_RESIZE) return ReadResult::kResize;
  input = {status == KEY_CODE_YES, static_cast<int>(ch)};
  return ReadResult::kInput;
}

void Terminal::Show(const Screen& shown) {
  if (tooSmall_) {
    ShowSizeNotice();
    return;
  }
  if (!drawn_ || !(*drawn_ == shown)) DrawChangedCells(shown);
  wmove(stdscr, shown.CursorRow() - 1, shown.DisplayColumn() - 1);
  // Hide before drawing and show after, so the cursor is never seen travelling.
  if (!shown.CursorVisible()) SetCursorVisible(false);
  wnoutrefresh(stdscr);
  doupdate();
  if (shown.CursorVisible()) SetCursorVisible(true);
}

void Terminal::SetCursorVisible(bool visible) {
  const int wanted = visible ? 1 : 0;
  if (cursorShown_ == wanted) return;
  curs_set(wanted);
  cursorShown_ = wanted;
}

// ncurses sends only what differs from the terminal; skipping unchanged cells here spares it
// comparing the whole screen after every key.
void Terminal::DrawChangedCells(const Screen& shown) {
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kCols; ++column) {
      const Cell& cell = shown.At(row, column);
      if (drawn_ && drawn_->At(row, column) == cell) continue;
      DrawCell(row, column, cell);
    }
  }
  drawn_ = shown;
}

void Terminal::DrawCell(int row, int column, const Cell& cell) {
  const CellStyle style = StyleFor(colorMode_, cell.fg, cell.bg);
  attr_t attributes = A_NORMAL;
  if (style.bold) attributes |= A_BOLD;
  if (style.reverse) attributes |= A_REVERSE;
  const cchar_t glyph = MakeGlyph(cell.ch, unicode_, attributes, style.pair);
  // Writing cell (25, 80) returns ERR, since the cursor cannot move past it, but the cell is drawn.
  mvwadd_wch(stdscr, row - 1, column - 1, &glyph);
}

void Terminal::ShowSizeNotice() {
  if (!noticeShown_) {
    werase(stdscr);
    mvwaddnstr(stdscr, 0, 0, kSizeNotice, getmaxx(stdscr));
    noticeShown_ = true;
  }
  SetCursorVisible(false);
  wnoutrefresh(stdscr);
  doupdate();
}

// After a size change nothing on the terminal can be trusted (emulators reflow or crop): start
// from a blank screen and draw the model again in full, or the notice while it does not fit.
void Terminal::CheckSize() {
  tooSmall_ = getmaxy(stdscr) < Screen::kRows || getmaxx(stdscr) < Screen::kCols;
  noticeShown_ = false;
  drawn_.reset();
  werase(stdscr);
  clearok(curscr, TRUE);
}

}  // namespace fl
