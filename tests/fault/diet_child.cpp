// The child the fault tests run under the shim: the diet manager on a key script in a folder, as
// the shell would start it. Prints the 25 screen rows when the script has run out, so the test
// can check the message the user was left with.
//   fault_diet_child FOLDER KEY-SCRIPT [MENU-POSITION]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "diet/diet_manager.h"
#include "support/scripted_keys.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s FOLDER KEY-SCRIPT [MENU-POSITION]\n", argv[0]);
    return 2;
  }
  fl::test::ScriptedConsole console(argv[2]);
  fl::DietState state;
  int menuPosition = argc > 3 ? std::atoi(argv[3]) : 1;
  fl::DietContext ctx{console.con, argv[1], menuPosition, state, 0};
  fl::test::RunUntilScriptEnds([&] { fl::RunDietManager(ctx); });
  for (int row = 1; row <= fl::Screen::kRows; ++row)
    std::printf("%s\n", console.con.screen().RowText(row).c_str());
  return 0;
}
