#pragma once
// What a subcommand hands the program after parsing: the work to do, and what it needs of the
// data folder. A subcommand's parser callback fills a CommandRun; the program then finds the data
// folder (no terminal is opened) and calls the action with a CommandContext.
#include <filesystem>
#include <functional>
#include <ostream>

#include "cli/data_folder.h"

namespace fl {

// Exit statuses of every command.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;      // the work could not be done: a missing or damaged file, nothing found
inline constexpr int kExitUsageError = 2;  // an unknown command or option, a missing argument

struct CommandContext {
  std::filesystem::path folder;  // the data folder in use
  DataFolderSource source;       // how it was chosen
  std::ostream& out;             // the data only: pipes read it
  std::ostream& err;             // messages, each line "foodledger: ..."
};

struct CommandRun {
  // The work of the subcommand given; its result is the exit status. Empty: no subcommand, the
  // screen program runs.
  std::function<int(CommandContext&)> action;
  // How much of the data folder the action needs (a command that changes files asks kWritable).
  FolderNeed need = FolderNeed::kSeeded;
};

}  // namespace fl
