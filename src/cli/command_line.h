#pragma once
// The program's command line: global options, the subcommands of the table, help and version.
// With no subcommand the screen program runs in the data folder; with one, its action runs
// without a terminal. Standard output carries only data; messages go to standard error.
#include <filesystem>
#include <functional>
#include <ostream>

#include "cli/data_folder.h"

namespace fl {

// The screen program, run in `folder`; returns its exit status. Given by the program's entry,
// which owns the terminal (the command line never opens one).
using ScreenProgram = std::function<int(const std::filesystem::path& folder)>;

// "foodledger 1.0.0" and the food database's source and food count: the --version text.
const char* VersionText();

// Parses argv, then runs the subcommand or the screen program; returns the exit status.
// `inputs` carries all but the --data option, which the command line adds.
int RunCommandLine(int argc, const char* const* argv, DataFolderInputs inputs, std::ostream& out,
                   std::ostream& err, const ScreenProgram& screen);

}  // namespace fl
