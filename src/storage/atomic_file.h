#pragma once
// Whole-file replacement that a crash or a full disk cannot tear: the new content goes to NAME.tmp,
// is flushed and fsynced, and is renamed over NAME; the folder is fsynced after the rename. On any
// failure the temporary file is removed and NAME keeps its old content.
//
// The two halves are offered apart for changes that span two files: stage both, then commit them
// one after the other, so a crash between the commits leaves the second file staged and whole.
#include <filesystem>
#include <string_view>

#include "storage/io_status.h"

namespace fl {

IoStatus ReplaceFile(const std::filesystem::path& file, std::string_view content);

// NAME.tmp beside NAME.
std::filesystem::path StagedName(const std::filesystem::path& file);

// Writes NAME.tmp and fsyncs it; on failure NAME.tmp is removed. NAME is not touched.
IoStatus StageFile(const std::filesystem::path& file, std::string_view content);

// Renames NAME.tmp over NAME and fsyncs the folder; on failure NAME.tmp stays.
IoStatus CommitStagedFile(const std::filesystem::path& file);

// Makes the names in the file's folder (created, renamed) durable.
void SyncFolder(const std::filesystem::path& file);

// Reads a whole file; fails when it cannot be opened or read.
IoStatus ReadWholeFile(const std::filesystem::path& file, std::string& content);

}  // namespace fl
