#pragma once
// The table of subcommands: each row names a subcommand and the function that registers it.
#include <span>

#include "cli/commands.h"

namespace fl {

struct CommandEntry {
  const char* name;
  void (*registerCommand)(CLI::App& parent, CommandRun& run);
};

// Every subcommand, in the order the help lists them.
std::span<const CommandEntry> CommandTable();

}  // namespace fl
