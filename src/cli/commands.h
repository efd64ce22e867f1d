#pragma once
// The subcommands, one file each (info.cpp, ...). Each adds itself to the parser under `parent`
// and, when it is the one given, stores its work in `run` (see command_run.h). The program
// registers them all from the one table in command_table.cpp.
#include "cli/command_run.h"

namespace CLI {
class App;
}

namespace fl {

void RegisterHelpCommand(CLI::App& parent, CommandRun& run);
void RegisterInfoCommand(CLI::App& parent, CommandRun& run);
void RegisterFindCommand(CLI::App& parent, CommandRun& run);
void RegisterShowCommand(CLI::App& parent, CommandRun& run);
void RegisterMealCommand(CLI::App& parent, CommandRun& run);

}  // namespace fl
