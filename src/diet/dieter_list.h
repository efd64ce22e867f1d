#pragma once
// The dieters of a folder, for the command line: every NAME whose plan file NAME and log
// NAME.LOG are both regular files (registration writes the two together; see dieter_files.h).
#include <filesystem>
#include <string>
#include <vector>

namespace fl {

// The dieters' names in byte order; an unreadable or missing folder has none.
std::vector<std::string> ListDieters(const std::filesystem::path& folder);

}  // namespace fl
