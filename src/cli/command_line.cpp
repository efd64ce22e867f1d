/*
 * Parses argv with CLI11 and then decides what runs: each row of the command table registers its
 * subcommand, and the callback of the one given fills a shared CommandRun with its action and
 * folder need. A parse error ends at once: help and version print to standard output with status
 * 0, and anything else prints one line to standard error with status 2. A command that needs no
 * folder runs immediately. Otherwise the data folder is resolved, with --data overriding the
 * inputs. With no subcommand the screen program runs in that folder; with one, its action runs,
 * and RunAction maps exceptions and unwritable output to status 1.
 */
#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <exception>
#include <string>

#include "cli/command_run.h"
#include "cli/command_table.h"

namespace fl {
namespace {

constexpr char kDescription[] =
    "PC FOODLEDGER, a diet and nutrition program: meal planning with nutrient analysis, your own "
    "foods, and a diet plan with a daily log.\nWithout a command it runs its screens in the "
    "terminal; a command runs without them and prints plain text (or JSON with --json).";

constexpr char kFooter[] =
    "Data folder: --data DIR, else $FOODLEDGER_DATA, else the current folder when it holds "
    "FLFOOD.DAT, else $XDG_DATA_HOME/foodledger (~/.local/share/foodledger), created and seeded "
    "with the shipped foods on first use.\nExit status: 0 done, 1 the work could not be done, 2 a "
    "usage error.\nSee foodledger(1) for more.";

// "foodledger: what went wrong; see 'foodledger info --help'": one line, naming the help of the
// subcommand where the error was found.
void ReportUsageError(const CLI::App& app, const CLI::ParseError& error, std::ostream& err) {
  // With an error in the chart options this gives "foodledger chart", pointing the user at that
  // subcommand's help.
  std::string help = app.get_name();
  for (const CLI::App* command : app.get_subcommands()) help += " " + command->get_name();
  err << app.get_name() << ": " << error.what() << "; see '" << help << " --help'\n";
}

int RunAction(CommandRun& run, CommandContext context) {
  try {
    const int status = run.action(context);
    // The flush makes a write error still held in the buffer show on the stream, so even an action
    // that returned done ends with status 1.
    context.out.flush();
    if (!context.out) {
      context.err << "foodledger: cannot write the output\n";
      return kExitFailed;
    }
    return status;
  } catch (const std::exception& failure) {
    context.err << "foodledger: " << failure.what() << '\n';
    return kExitFailed;
  }
}

}  // namespace

const char* VersionText() {
  return "foodledger " FL_VERSION "\nfood database: " FL_FOOD_SOURCE ", " FL_FOOD_COUNT " foods";
}

int RunCommandLine(int argc, const char* const* argv, DataFolderInputs inputs, std::ostream& out,
                   std::ostream& err, const ScreenProgram& screen) {
  CLI::App app(kDescription, "foodledger");
  app.footer(kFooter);
  app.set_version_flag("--version", VersionText(),
                       "Print the version and the food database's source and food count");
  std::string data;
  CLI::Option* dataOption =
      app.add_option("--data", data, "Use the data folder DIR (it must exist)")->type_name("DIR");
  // Allows zero or one subcommand; with none, run.action stays empty and the screen program runs.
  app.require_subcommand(0, 1);
  app.fallthrough();  // --data is also taken after the subcommand

  CommandRun run;
  for (const CommandEntry& entry : CommandTable()) entry.registerCommand(app, run);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // --help and --version end here too, with status 0 and their text on standard output.
    if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
      return app.exit(error, out, err);
    }
    ReportUsageError(app, error, err);
    return kExitUsageError;
  }

  // A kNone action runs with an empty path and never resolves a folder, so an unset or broken HOME
  // cannot stop it.
  if (run.action && run.need == FolderNeed::kNone) {
    return RunAction(run, {{}, DataFolderSource::kUserDataHome, out, err});
  }
  // Only an explicit --data is added; an empty value is still passed on, and the folder lookup
  // rejects it.
  if (dataOption->count() > 0) inputs.option = data;
  const DataFolderResult resolved =
      ResolveDataFolder(inputs, run.action ? run.need : FolderNeed::kWritable);
  if (!resolved.folder) {
    err << "foodledger: " << resolved.error << '\n';
    return kExitFailed;
  }
  if (!run.action) return screen(resolved.folder->path);
  return RunAction(run, {resolved.folder->path, resolved.folder->source, out, err});
}

}  // namespace fl
