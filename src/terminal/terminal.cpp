#include "terminal/terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace fl {
namespace {

constexpr int kModelCols = Screen::kCols;

std::string TermName() {
  const char* term = std::getenv("TERM");
  return term == nullptr ? std::string() : std::string(term);
}

// Loads the terminal description and checks the screens can be drawn at all: the terminal type
// must be known and able to place the cursor. The description stays loaded for the run.
bool LoadDescription(std::string& error) {
  if (TermName().empty()) {
    error = "TERM is not set; cannot tell what terminal this is";
    return false;
  }
  int status = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) {
    error = "unknown terminal type \"" + TermName() + "\"";
    return false;
  }
  const char* cup = tigetstr("cup");
  if (cup != nullptr && cup != reinterpret_cast<const char*>(-1)) return true;
  del_curterm(cur_term);
  error = "terminal \"" + TermName() + "\" cannot place the cursor";
  return false;
}

// The function keys as the terminal description names them; the decoder adds the common forms.
std::vector<KeySequence> KeySequencesFromTerminfo() {
  struct Named {
    const char* capability;
    int curses;
  };
  constexpr std::array<Named, 33> kNamed{{
      {"kcuu1", KEY_UP},  {"kcud1", KEY_DOWN}, {"kcub1", KEY_LEFT},  {"kcuf1", KEY_RIGHT},
      {"kpp", KEY_PPAGE}, {"knp", KEY_NPAGE},  {"khome", KEY_HOME},  {"kend", KEY_END},
      {"ka1", KEY_A1},    {"ka3", KEY_A3},     {"kb2", KEY_B2},      {"kc1", KEY_C1},
      {"kc3", KEY_C3},    {"kfnd", KEY_FIND},  {"kslt", KEY_SELECT}, {"kent", KEY_ENTER},
      {"kich1", KEY_IC},  {"kdch1", KEY_DC},   {"kcbt", KEY_BTAB},   {"kbs", KEY_BACKSPACE},
      {"kf1", KEY_F(1)},  {"kf2", KEY_F(2)},   {"kf3", KEY_F(3)},    {"kf4", KEY_F(4)},
      {"kf5", KEY_F(5)},  {"kf6", KEY_F(6)},   {"kf7", KEY_F(7)},    {"kf8", KEY_F(8)},
      {"kf9", KEY_F(9)},  {"kf10", KEY_F(10)}, {"kf11", KEY_F(11)},  {"kf12", KEY_F(12)},
      {"khlp", KEY_HELP},
  }};
  std::vector<KeySequence> sequences;
  for (const Named& named : kNamed) {
    const char* bytes = tigetstr(named.capability);
    if (bytes == nullptr || bytes == reinterpret_cast<const char*>(-1)) continue;
    sequences.push_back({bytes, named.curses});
  }
  for (KeySequence& common : CommonKeySequences()) sequences.push_back(std::move(common));
  return sequences;
}

// Keys arrive one by one, unechoed and untranslated; Ctrl-C, Ctrl-\ and Ctrl-Z still send their
// signals. Output is sent as written: frames place the cursor themselves.
termios ProgramModes(termios modes) {
  modes.c_iflag &= ~tcflag_t(ICRNL | INLCR | IGNCR | IXON | ISTRIP | BRKINT | PARMRK);
  modes.c_lflag &= ~tcflag_t(ICANON | ECHO | IEXTEN);
  modes.c_oflag &= ~tcflag_t(OPOST);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

// Row 25 must be seen when it holds text or the cursor stands there.
int NeededRows(const Screen& shown) {
  if (shown.CursorVisible() && shown.CursorRow() == Screen::kRows) return Screen::kRows;
  for (int column = 1; column <= Screen::kCols; ++column) {
    if (shown.At(Screen::kRows, column).ch != ' ') return Screen::kRows;
  }
  return Screen::kRows - 1;
}

std::string SizeNotice(int rows) {
  return "Please make this window at least 80 columns by " + std::to_string(rows) + " rows.";
}

}  // namespace

std::unique_ptr<Terminal> Terminal::Open(std::string& error) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    error = "standard input and output must both be a terminal";
    return nullptr;
  }
  // Only the character type: it says whether the box characters can be sent as UTF-8, while
  // numbers in screens and files must not follow the user's decimal comma.
  std::setlocale(LC_CTYPE, "");
  if (!LoadDescription(error)) return nullptr;
  const bool unicode = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  std::unique_ptr<Terminal> terminal(
      new Terminal(TermCaps::FromTerminfo(unicode), KeySequencesFromTerminfo()));
  terminal->Start();
  return terminal;
}

Terminal::Terminal(TermCaps caps, std::vector<KeySequence> keys)
    : writer_(std::move(caps)), decoder_(std::move(keys)) {}

void Terminal::Start() {
  tcgetattr(STDIN_FILENO, &savedModes_);
  programModes_ = ProgramModes(savedModes_);
  // Without a delay an Esc key would wait long for the rest of a sequence that never comes; the
  // user may choose another through ESCDELAY, as for curses programs.
  escapeDelayMs_ = ChooseEscapeDelayMs(std::getenv("ESCDELAY"), std::getenv("SSH_TTY"));
  const TermCaps& caps = writer_.caps();
  resetString_ = caps.sgr0 + caps.cnorm + caps.rmcup + caps.rmkx;
  signals_.ArmCrashRestore(STDOUT_FILENO, savedModes_, resetString_);
  signals_.BlockUntilWait();
  EnterProgramModes();
  open_ = true;
  ReadSize();
}

Terminal::~Terminal() {
  Close(false);
}

void Terminal::CloseCleared() {
  Close(true);
}

// The normal screen is cleared white on black as the program's last screen was, then the
// attributes are put back for the shell.
void Terminal::Close(bool leaveCleared) {
  if (!open_) return;
  open_ = false;
  const TermCaps& caps = writer_.caps();
  std::string after;
  if (leaveCleared) {
    if (caps.colorMode != ColorMode::kMono) {
      after += MergeSgr(Param(caps.setaf, COLOR_WHITE), Param(caps.setab, COLOR_BLACK));
    }
    after += caps.clear + caps.sgr0;
  }
  LeaveProgramModes(after);
  del_curterm(cur_term);
}

void Terminal::EnterProgramModes() {
  tcsetattr(STDIN_FILENO, TCSADRAIN, &programModes_);
  WriteAll(writer_.caps().smcup + writer_.caps().smkx);
  writer_.Forget();
  noticeRows_ = 0;
}

void Terminal::LeaveProgramModes(const std::string& after) {
  WriteAll(resetString_ + after);
  tcsetattr(STDIN_FILENO, TCSADRAIN, &savedModes_);
}

KeyCode Terminal::WaitKey(const Screen& shown) {
  for (;;) {
    HandleSignals();
    if (TooSmall(shown)) {
      while (decoder_.Next()) {
      }
    } else if (const std::optional<KeyCode> key = decoder_.Next()) {
      // Something else wrote over the screen (a wall message, a background job): the whole
      // screen is drawn again from the model.
      if (*key != kRedrawKey) return *key;
      writer_.Forget();
      continue;
    }
    Show(shown);
    switch (WaitForInput(decoder_.Open())) {
      case WaitResult::kInput:
        ReadInput();
        break;
      case WaitResult::kTimeout:
        decoder_.EndOfInput();
        break;
      case WaitResult::kSignal:
        break;
    }
  }
}

void Terminal::HandleSignals() {
  if (const int signal = SignalHandlers::EndSignal(); signal != 0) throw EndRequested{signal};
  if (SignalHandlers::TakeStop()) {
    LeaveProgramModes("");
    signals_.StopProcess();
    EnterProgramModes();
    ReadSize();
  }
  // Continued after a stop from outside (SIGSTOP): the terminal may have been used meanwhile.
  if (SignalHandlers::TakeContinue()) {
    EnterProgramModes();
    ReadSize();
  }
  if (SignalHandlers::TakeResize()) ReadSize();
}

// A size that did not change changes nothing; a new size is redrawn in full by the next frame.
void Terminal::ReadSize() {
  winsize size{};
  int rows = 0, cols = 0;
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows = size.ws_row;
    cols = size.ws_col;
  } else {
    rows = tigetnum("lines");
    cols = tigetnum("cols");
  }
  if (rows == rows_ && cols == cols_) return;
  rows_ = rows;
  cols_ = cols;
  noticeRows_ = 0;
}

bool Terminal::TooSmall(const Screen& shown) const {
  return cols_ < kModelCols || rows_ < NeededRows(shown);
}

void Terminal::Show(const Screen& shown) {
  if (TooSmall(shown)) {
    const int needed = NeededRows(shown);
    if (noticeRows_ != needed) WriteAll(writer_.Notice(SizeNotice(needed), cols_));
    noticeRows_ = needed;
    return;
  }
  noticeRows_ = 0;
  WriteAll(writer_.Frame(shown, rows_, cols_));
}

// The whole frame in one write(); only a terminal that takes part of it writes the rest later.
void Terminal::WriteAll(const std::string& bytes) const {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += size_t(n);
    } else if (n < 0 && errno == EAGAIN) {
      pollfd out{STDOUT_FILENO, POLLOUT, 0};
      poll(&out, 1, 1000);
    } else if (n < 0 && errno != EINTR) {
      return;  // the terminal is gone: the next read says so
    }
  }
}

Terminal::WaitResult Terminal::WaitForInput(bool escapeOpen) {
  pollfd in{STDIN_FILENO, POLLIN, 0};
  const timespec delay{escapeDelayMs_ / 1000, (escapeDelayMs_ % 1000) * 1'000'000L};
  const int ready = ppoll(&in, 1, escapeOpen ? &delay : nullptr, &signals_.WaitMask());
  if (ready < 0) {
    if (errno == EINTR) return WaitResult::kSignal;
    throw std::runtime_error(std::string("waiting for a key: ") + std::strerror(errno));
  }
  return ready == 0 ? WaitResult::kTimeout : WaitResult::kInput;
}

// Only a read of no bytes (end of input) or EIO (the terminal hung up) ends the input; every byte
// read goes to the decoder, which makes an unknown key of whatever it cannot decode.
void Terminal::ReadInput() {
  std::array<char, 256> buffer;
  const ssize_t n = read(STDIN_FILENO, buffer.data(), buffer.size());
  if (n > 0) {
    for (ssize_t i = 0; i < n; ++i) decoder_.Feed(static_cast<unsigned char>(buffer[size_t(i)]));
    return;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  throw EndRequested{SIGHUP};
}

}  // namespace fl
