// foodledger help [COMMAND]: the help of the program, or of one subcommand.
#include <CLI/CLI.hpp>
#include <memory>
#include <string>

#include "cli/commands.h"

namespace fl {

void RegisterHelpCommand(CLI::App& parent, CommandRun& run) {
  auto topic = std::make_shared<std::string>();
  CLI::App* help = parent.add_subcommand("help", "Show the help of the program or of COMMAND");
  help->add_option("command", *topic, "The subcommand to explain")->type_name("COMMAND");
  help->callback([&parent, &run, topic] {
    const CLI::App* about = &parent;
    std::string usage = parent.get_name();
    if (!topic->empty()) {
      try {
        about = parent.get_subcommand(*topic);
      } catch (const CLI::OptionNotFound&) {
        throw CLI::ValidationError("help", "no command '" + *topic + "'");
      }
      usage += " " + *topic;
    }
    run.need = FolderNeed::kNone;
    // Not about->help(): that would describe the subcommand given, which is this one.
    run.action = [about, usage](CommandContext& c) {
      c.out << about->get_formatter()->make_help(about, usage, CLI::AppFormatMode::Normal);
      return kExitDone;
    };
  });
}

}  // namespace fl
