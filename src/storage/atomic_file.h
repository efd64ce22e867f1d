#pragma once
// Whole-file replacement that a crash or a full disk cannot tear: the new content goes to NAME.tmp,
// is flushed and fsynced, and is renamed over NAME; the folder is fsynced after the rename. On any
// failure the temporary file is removed and NAME keeps its old content.
#include <filesystem>
#include <string_view>

#include "storage/io_status.h"

namespace fl {

IoStatus ReplaceFile(const std::filesystem::path& file, std::string_view content);

// Reads a whole file; fails when it cannot be opened or read.
IoStatus ReadWholeFile(const std::filesystem::path& file, std::string& content);

}  // namespace fl
