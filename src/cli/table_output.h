#pragma once
// How the commands that hand data to other programs (export, import --dry-run) write a table:
// CSV by default, JSON with --json, on standard output or, with -o FILE, into FILE replaced whole
// (a crash or a full disk leaves FILE as it was or complete).
#include <string>

#include "cli/command_run.h"
#include "textformat/data_table.h"

namespace CLI {
class App;
}

namespace fl {

struct TableOutput {
  bool json = false;
  std::string file;  // empty: standard output
};

// Adds --json and -o/--output FILE to a command.
void AddTableOutputOptions(CLI::App& command, TableOutput& output);

// Writes the table; kExitDone, or kExitFailed with a message when FILE cannot be written.
int WriteTable(CommandContext& c, const DataTable& table, const TableOutput& output);

// "foodledger: MESSAGE" on standard error, then kExitFailed.
int Fail(CommandContext& c, const std::string& message);

}  // namespace fl
