#pragma once
// Start-up, the title screen, the main menu and the two ways out.
#include <filesystem>
#include <string>

#include "shell/app.h"

namespace fl {

// FLCOLOR.DAT's first field as a background colour: rounded to the nearest whole number (halves to
// even); 0 when the file is missing, unreadable, not a regular file, longer than 4 KB, not a
// number, or outside 0..15.
int ReadBackgroundColor(const std::filesystem::path& folder);

void TitleScreen(Console& con);

// Draws the main menu and lets the user move the highlight; returns when Enter is pressed, with
// position = the chosen item (1..4).
void MainMenu(Console& con, int& position);

// The fatal exit for a data file that cannot be opened: names the file, says what is wrong with
// it (missing, damaged, cannot be read) and waits for Enter.
void MissingFileExit(Console& con, const std::string& fileName,
                     FileTrouble trouble = FileTrouble::Missing);

// The orderly end: white on black, cleared.
void ProgramExit(Console& con);

Next StartUp(App& app);
Next MainMenuLoop(App& app);

}  // namespace fl
