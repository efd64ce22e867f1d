/*
 * Writes a DataTable as JSON or CSV, either to standard output or to a file through ReplaceFile.
 * Failures are reported as "foodledger: MESSAGE" with kExitFailed.
 */
#include "cli/table_output.h"

#include <CLI/CLI.hpp>

#include "storage/atomic_file.h"

namespace fl {

void AddTableOutputOptions(CLI::App& command, TableOutput& output) {
  command.add_flag("--json", output.json, "Print JSON (an array of objects) instead of CSV");
  command.add_option("-o,--output", output.file, "Write to FILE (replaced whole) instead")
      ->type_name("FILE");
}

int WriteTable(CommandContext& c, const DataTable& table, const TableOutput& output) {
  const std::string text = output.json ? JsonText(table) : CsvText(table);
  if (output.file.empty()) {
    c.out << text;
    return kExitDone;
  }
  IoStatus st = ReplaceFile(output.file, text);
  // A failed status that still has replaced set means the new text is already in place. That case
  // is only a warning, and the command still succeeds.
  if (!st && !st.replaced) return Fail(c, st.message);
  if (!st) c.err << "foodledger: " << output.file << " was written, but " << st.message << '\n';
  return kExitDone;
}

int Fail(CommandContext& c, const std::string& message) {
  c.err << "foodledger: " << message << '\n';
  return kExitFailed;
}

}  // namespace fl
