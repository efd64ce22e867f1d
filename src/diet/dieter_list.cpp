/*
 * Lists the dieters in a folder by scanning it for files ending in ".LOG" and keeping each stem
 * whose log and matching plan file are both regular files; the names come back sorted.
 */
#include "diet/dieter_list.h"

#include <algorithm>
#include <string_view>
#include <system_error>

#include "diet/dieter_files.h"

namespace fl {

std::vector<std::string> ListDieters(const std::filesystem::path& folder) {
  constexpr std::string_view kLogExtension = ".LOG";
  std::vector<std::string> names;
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  // An error while opening or advancing the iterator ends the scan quietly, keeping the names
  // found so far.
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    const std::string file = entries->path().filename().string();
    // A file named just ".LOG" has no stem and is skipped. The match is case-sensitive, so "x.log"
    // is not a log.
    if (file.size() <= kLogExtension.size() || !file.ends_with(kLogExtension)) continue;
    const DieterFiles dieter =
        DieterFilesFor(folder, file.substr(0, file.size() - kLogExtension.size()));
    // With an error_code, a stat failure makes is_regular_file return false instead of throwing,
    // so that entry is simply left out.
    std::error_code statError;
    if (entries->is_regular_file(statError) &&
        std::filesystem::is_regular_file(dieter.plan, statError)) {
      names.push_back(dieter.name);
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace fl
