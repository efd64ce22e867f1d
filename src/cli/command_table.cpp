#include "cli/command_table.h"

namespace fl {
namespace {

// One row per subcommand: a new subcommand adds its row here and its declaration to commands.h.
constexpr CommandEntry kCommands[] = {
    {"info", RegisterInfoCommand},
    {"find", RegisterFindCommand},
    {"show", RegisterShowCommand},
    {"meal", RegisterMealCommand},
    {"help", RegisterHelpCommand},
};

}  // namespace

std::span<const CommandEntry> CommandTable() {
  return kCommands;
}

}  // namespace fl
