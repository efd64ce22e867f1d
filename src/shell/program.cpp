/*
 * Runs the steps from StartUp; a missing data file ends with its notice screen, still returning 0.
 */
#include "shell/program.h"

#include "shell/startup.h"

namespace fl {

int RunProgram(Console& con, const std::filesystem::path& folder) {
  App app(con, folder);
  try {
    RunSteps(app, Next{StartUp});
  } catch (const MissingFile& missing) {
    MissingFileExit(con, missing.name, missing.trouble);
    ProgramExit(con);
  }
  return 0;
}

}  // namespace fl
