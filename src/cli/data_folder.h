#pragma once
// The data folder: where the program's files live (the food files, the colour setting, menu files
// and the dieters' files). It is, in this order:
//   1. the folder given with --data DIR;
//   2. the folder named by the environment variable FOODLEDGER_DATA (when not empty);
//   3. the current folder, when it holds FLFOOD.DAT (the way the program was always started);
//   4. $XDG_DATA_HOME/foodledger, by default ~/.local/share/foodledger, created on first use.
// A folder named by 1 or 2 must exist: it is never created. A folder without food files is
// seeded with the shipped ones, FLFOOD.DAT, FL.HDR and the other NAME.DAT files shipped with them
// (from the installed share folder, or a checkout's data/ when the program runs from its build
// tree). A file the user already has is never overwritten.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fl {

enum class DataFolderSource { kOption, kEnvironment, kCurrentFolder, kUserDataHome };

// "--data", "FOODLEDGER_DATA", "current folder", "default": how the folder was chosen.
std::string_view DataFolderSourceName(DataFolderSource source);

// What the work at hand needs of the folder, from least to most.
enum class FolderNeed {
  kNone,      // nothing: help, version, usage errors never look for it
  kExisting,  // its name only: nothing is created or copied (the folder may not exist yet)
  kSeeded,    // the folder with its food files: created and seeded when needed
  kWritable,  // seeded, and the user can write in it (the screen program, commands that change files)
};

// Everything the rule looks at, gathered by the caller (the process's environment in the
// program, a table in the tests).
struct DataFolderInputs {
  std::optional<std::filesystem::path> option;  // --data DIR
  std::optional<std::string> environment;       // FOODLEDGER_DATA
  std::filesystem::path current;                // the current folder
  std::optional<std::string> xdgDataHome;       // XDG_DATA_HOME
  std::optional<std::string> home;              // HOME
  std::vector<std::filesystem::path> shipped;   // where shipped food files are looked for, in order
};

struct DataFolder {
  std::filesystem::path path;
  DataFolderSource source = DataFolderSource::kUserDataHome;
};

struct DataFolderResult {
  std::optional<DataFolder> folder;
  std::string error;  // one line, when there is no folder
};

// Applies the rule; for kSeeded and kWritable also creates the default folder and seeds it.
DataFolderResult ResolveDataFolder(const DataFolderInputs& inputs, FolderNeed need);

// The places the shipped food files are looked for by the program at `program`: the share folder
// `shareFromBin` (relative to the program's folder) of an installed tree, then `checkoutData` when
// the program is the one built in `buildFolder`.
std::vector<std::filesystem::path> ShippedFoodFolders(const std::filesystem::path& program,
                                                      const std::filesystem::path& shareFromBin,
                                                      const std::filesystem::path& buildFolder,
                                                      const std::filesystem::path& checkoutData);

}  // namespace fl
