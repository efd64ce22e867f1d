#pragma once
// The console every screen draws and reads through: the screen model, the key source, the colour
// scheme derived from the background colour, and the small shared state of the entry routines.
#include <string>
#include <string_view>

#include "console/key_code.h"
#include "console/key_source.h"
#include "console/screen.h"

namespace fl {

class Console {
 public:
  explicit Console(KeySource& keys, int backgroundColor = 0)
      : keys_(keys), background_(backgroundColor) {}

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }

  // ScreenColors: normal 7 on the background, highlight the background on 7, exit 7 on 0.
  int BackgroundColor() const { return background_; }
  void SetBackgroundColor(int color) { background_ = color; }
  void Normal() { screen_.SetColors(7, background_); }
  void Highlight() { screen_.SetColors(background_, 7); }
  void ExitColors() { screen_.SetColors(7, 0); }

  void ClearScreen() { screen_.ClearScreen(); }
  void SetColors(int fg, int bg) { screen_.SetColors(fg, bg); }
  void PlaceCursor(double row, double column) { screen_.PlaceCursor(row, column); }
  void PlaceCursor(double row, double column, bool visible) {
    screen_.PlaceCursor(row, column, visible);
  }
  void WriteText(std::string_view text, bool lineEnd = false) { screen_.WriteText(text, lineEnd); }
  // PlaceCursor then WriteText: how nearly every text of a screen is drawn.
  void WriteAt(double row, double column, std::string_view text, bool lineEnd = false) {
    screen_.PlaceCursor(row, column);
    screen_.WriteText(text, lineEnd);
  }
  // Writes a text in the highlight colours, then restores the normal ones.
  void WriteHighlighted(std::string_view text) {
    Highlight();
    screen_.WriteText(text);
    Normal();
  }

  // Blocks until a key arrives (the screen is shown first).
  KeyCode ReadKey() { return keys_.WaitKey(screen_); }

  // Shared with the callers of the entry routines: the answer position and the last Y/N answer.
  int promptRow = 0;
  int promptColumn = 0;
  std::string yesNoAnswer;
  // Which key legend was drawn last: 0 the menu legend, 1 the list legend.
  int legendShown = 0;

 private:
  KeySource& keys_;
  Screen screen_;
  int background_;
};

}  // namespace fl
