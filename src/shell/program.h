#pragma once
// The program from start-up to ProgramExit, on any console: the real terminal or a test script.
#include <filesystem>

#include "console/console.h"

namespace fl {

// Runs start-up, the title screen, the main menu loop and the exit; returns the exit status (0 on
// every orderly end). `folder` is the working folder that holds the program's files.
// EndRequested (a signal) passes through to the caller, which restores the terminal.
int RunProgram(Console& con, const std::filesystem::path& folder);

}  // namespace fl
