// FoodLedger: the program on the real terminal. Takes no arguments; works in the current folder.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "console/console.h"
#include "shell/program.h"
#include "terminal/terminal.h"

int main() {
  std::string error;
  std::unique_ptr<fl::Terminal> terminal = fl::Terminal::Open(error);
  if (!terminal) {
    std::fprintf(stderr, "foodledger: %s\n", error.c_str());
    return 2;
  }
  try {
    fl::Console con(*terminal);
    const int status = fl::RunProgram(con, ".");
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
