// FoodLedger: the program's entry. The command line decides what runs: a subcommand, without a
// terminal, or the screen program on the real terminal in the data folder.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "cli/command_line.h"
#include "console/console.h"
#include "shell/program.h"
#include "terminal/terminal.h"

namespace {

namespace fs = std::filesystem;

std::optional<std::string> Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

// What the data-folder rule looks at, from this process. The shipped food files are looked for
// beside the installed program, or in the checkout when this is the program of a build tree.
fl::DataFolderInputs ProcessInputs() {
  std::error_code ec;
  fl::DataFolderInputs inputs;
  inputs.environment = Environment("FOODLEDGER_DATA");
  inputs.xdgDataHome = Environment("XDG_DATA_HOME");
  inputs.home = Environment("HOME");
  inputs.current = fs::current_path(ec);
  if (ec) inputs.current = ".";
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  inputs.shipped = fl::ShippedFoodFolders(program, FL_SHARE_FROM_BIN, FL_BUILD_DIR, FL_CHECKOUT_DATA);
  return inputs;
}

int RunScreenProgram(const fs::path& folder) {
  std::string error;
  std::unique_ptr<fl::Terminal> terminal = fl::Terminal::Open(error);
  if (!terminal) {
    std::fprintf(stderr, "foodledger: %s\n", error.c_str());
    return 2;
  }
  try {
    fl::Console con(*terminal);
    const int status = fl::RunProgram(con, folder);
    terminal->CloseCleared();
    return status;
  } catch (const fl::EndRequested& end) {
    terminal.reset();
    return 128 + end.signal;
  } catch (const std::exception& failure) {
    // A fault of the program itself: give the terminal back before saying so.
    terminal.reset();
    std::fprintf(stderr, "foodledger: %s\n", failure.what());
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  return fl::RunCommandLine(argc, argv, ProcessInputs(), std::cout, std::cerr, RunScreenProgram);
}
