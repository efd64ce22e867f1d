/*
 * StartUp sets the background colour, shows the title, finishes any interrupted food repair and
 * loads the category bounds, then hands over to MainMenuLoop. MainMenuLoop draws the menu and
 * returns the step of the chosen item, which the step runner then calls. MissingFileExit and
 * ProgramExit are the two ends: the first names a bad data file and waits for Enter, the second
 * restores the colours and clears the screen.
 */
#include "shell/startup.h"

#include <array>
#include <cmath>

#include "console/menus.h"
#include "fooddb/supplement_repair.h"
#include "shell/main_menu_items.h"
#include "storage/atomic_file.h"
#include "textformat/text_fields.h"

namespace fl {
namespace {

const char kColorFile[] = "FLCOLOR.DAT";
constexpr size_t kLongestColorFile = 4096;  // a number; anything longer is not a colour file

// The notice block: two columns of text, the left from column 12, the right from column 45.
constexpr std::array<std::array<const char*, 2>, 4> kNotice = {{
    {"PC FOODLEDGER", "MEAL PLANNING, NUTRIENT"},
    {"A DIET AND NUTRITION PROGRAM", "ANALYSIS AND A DIET LOG."},
    {"THIS PROGRAM COMES WITH", "NO WARRANTY OF ANY KIND."},
    {"ITS FIGURES ARE ESTIMATES,", "NOT MEDICAL ADVICE."},
}};

void WriteNotice(Console& con) {
  int row = 17;
  for (const auto& [left, right] : kNotice) {
    // The two leading blanks put the left text at column 12; padding to 35 puts the right text at
    // column 10 + 35 = 45.
    std::string line = "  " + std::string(left);
    line.resize(35, ' ');
    con.WriteAt(row++, 10, line + right);
  }
}

}  // namespace

int ReadBackgroundColor(const std::filesystem::path& folder) {
  std::string content;
  // A read that fails, or a file over 4096 bytes, leaves the default colour 0.
  if (!ReadWholeFile(folder / kColorFile, content, kLongestColorFile)) return 0;
  std::optional<float> number = FieldReader(content).ReadNumber();
  if (!number || !std::isfinite(*number)) return 0;
  // 7.5 gives 8 and 6.5 gives 6; 15.6 gives 16, which is out of range and so gives 0.
  double color = std::nearbyint(double(*number));  // halves to the even neighbour
  return color >= 0 && color <= 15 ? int(color) : 0;
}

void TitleScreen(Console& con) {
  con.Normal();
  con.ClearScreen();
  con.PlaceCursor(8, 25, false);
  con.WriteText("KELDOR PRODUCTIONS PRESENTS");
  con.PlaceCursor(10, 32, false);
  con.WriteHighlighted("PC FOODLEDGER");
  WriteNotice(con);
  con.WriteAt(23, 27, "Press Enter to Continue");
  con.PlaceCursor(23, 51, true);
  WaitForEnter(con);
}

void MainMenu(Console& con, int& position) {
  // Starting as "moved" makes the first pass draw without returning; after a choice the items are
  // drawn once more before returning.
  MenuResult result = kMenuMoved;
  DrawFrame(con, 27, 60, 9, 14);
  for (;;) {
    con.WriteAt(10, 16, "MAIN MENU:");
    for (int item = 1; item <= kMainMenuItemCount; ++item) {
      con.PlaceCursor(9 + item, 28);
      if (item == position)
        con.WriteHighlighted(kMainMenuItems[item - 1].text);
      else
        con.WriteText(kMainMenuItems[item - 1].text);
    }
    if (result == kMenuChosen) return;
    result = MenuSelect(con, position);
    // Up from item 1 wraps to item 4, and Down from item 4 wraps to item 1.
    if (position < 1) position = kMainMenuItemCount;
    if (position > kMainMenuItemCount) position = 1;
  }
}

// The missing-file screen's first line, by FileTrouble.
constexpr const char* kTroubleHeadings[] = {
    "THE FOLLOWING FILE IS MISSING:",
    "THE FOLLOWING FILE IS DAMAGED:",
    "THE FOLLOWING FILE CANNOT BE READ:",
};

void MissingFileExit(Console& con, const std::string& fileName, FileTrouble trouble) {
  con.ClearScreen();
  // The trouble's value indexes the headings, so their order follows FileTrouble's.
  con.WriteAt(8, 20, kTroubleHeadings[size_t(trouble)]);
  con.WriteAt(10, 29, fileName);
  con.WriteAt(12, 20, "PRESS ENTER TO RETURN TO DOS.");
  con.PlaceCursor(12, 50, true);
  WaitForEnter(con);
}

void ProgramExit(Console& con) {
  con.ExitColors();
  con.ClearScreen();
}

Next StartUp(App& app) {
  app.con.ClearScreen();
  app.con.SetBackgroundColor(ReadBackgroundColor(app.folder));
  TitleScreen(app.con);
  // A change of the user's foods cut short by a crash is finished before the bounds are read.
  ShowRepairNotice(app.con, RepairFoodDatabase(app.folder));
  app.bounds = LoadCategoryBounds(app.folder);  // the title stays up if FL.HDR is missing
  app.con.Normal();
  app.con.ClearScreen();
  return {MainMenuLoop};
}

Next MainMenuLoop(App& app) {
  app.con.Normal();
  app.con.ClearScreen();
  // Every return to the main menu highlights the first item again.
  app.menuPosition = 1;
  MainMenu(app.con, app.menuPosition);
  // MainMenu's wrapping keeps the position within 1..4, so the index is 0..3.
  return kMainMenuItems[app.menuPosition - 1].next;
}

}  // namespace fl
