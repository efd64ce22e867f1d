#pragma once
// The real terminal, through ncursesw: shows the screen model and reads keys. One object owns the
// terminal from start-up to the end; destroying it gives the terminal back as it was found.
#include <termios.h>

#include <memory>
#include <optional>
#include <string>

#include "console/key_source.h"
#include "console/screen.h"
#include "terminal/color_map.h"
#include "terminal/key_decoder.h"
#include "terminal/signals.h"

struct screen;  // ncurses' SCREEN, kept out of this header with all of curses' macros

namespace fl {

class Terminal final : public KeySource {
 public:
  // Takes over the terminal on standard input and output. On failure (not a terminal, unknown
  // terminal type, no cursor addressing) returns nullptr and a one-line reason in `error`.
  static std::unique_ptr<Terminal> Open(std::string& error);
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Shows `shown`, then blocks until a key arrives. Throws EndRequested when an end signal arrives
  // or the terminal goes away.
  KeyCode WaitKey(const Screen& shown) override;

  // Gives the terminal back after the program's own end: its last screen was cleared white on
  // black, and the terminal is left that way rather than showing what was there before.
  void CloseCleared();

 private:
  Terminal() = default;
  bool Start(std::string& error);
  void Close(bool leaveCleared);
  void ClearNormalScreen() const;

  void StartColors();
  void Show(const Screen& shown);
  void SetCursorVisible(bool visible);
  void DrawChangedCells(const Screen& shown);
  void DrawCell(int row, int column, const Cell& cell);
  void ShowSizeNotice();
  void CheckSize();

  enum class ReadResult { kInput, kNothing, kResize, kLost };
  ReadResult Read(bool wait, RawInput& input);
  void ThrowIfEndRequested() const;

  SignalHandlers signals_;
  termios savedModes_{};
  ::screen* screen_ = nullptr;
  ColorMode colorMode_ = ColorMode::kMono;
  bool unicode_ = false;  // the locale can show the box characters as themselves
  bool tooSmall_ = false;
  bool noticeShown_ = false;
  int cursorShown_ = -1;         // curs_set state last asked for
  std::optional<Screen> drawn_;  // what the terminal shows now; empty: unknown, redraw all
  KeyDecoder decoder_;
};

}  // namespace fl
