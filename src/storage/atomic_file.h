#pragma once
// Whole-file replacement that a crash or a full disk cannot tear: the new content goes to NAME.tmp,
// is flushed and fsynced, and is renamed over NAME; the folder is fsynced after the rename. On any
// failure before the rename the temporary file is removed and NAME keeps its old content.
//
// The temporary file is made afresh (O_EXCL | O_NOFOLLOW) after a stale one is removed, so a
// NAME.tmp left by a crash, or planted as a symlink or a FIFO, is never written through.
//
// A NAME that is a symbolic link is replaced at its target: the temporary file is made beside
// the target and renamed over it, so the link survives. A link that leads nowhere, or links
// that form a loop, are refused. The new file takes over the permission bits of the one it
// replaces (and its owner and group where the process may set them); a new file gets 0666 less
// the umask. Temporary files are only touched under the folder's lock (folder_lock.h), which
// every writer takes.
//
// The two halves are offered apart for changes that span two files: stage both, then commit them
// one after the other, so a crash between the commits leaves the second file staged and whole.
#include <cstddef>
#include <filesystem>
#include <limits>
#include <string_view>

#include "storage/io_status.h"

namespace fl {

// On failure IoStatus::replaced tells whether NAME already holds the new content (only the
// folder's fsync failed) or still the old.
IoStatus ReplaceFile(const std::filesystem::path& file, std::string_view content);

// The temporary file ReplaceFile uses for `file`: beside the file its links lead to.
std::filesystem::path TemporaryFileFor(const std::filesystem::path& file);

// The file a replacement of `file` renames over: `file` itself, or the end of its links. Fails
// for a link that leads nowhere and for links that form a loop.
IoStatus ReplacementTarget(const std::filesystem::path& file, std::filesystem::path& target);

// Removes a temporary file a crash left behind; true when none is left.
bool RemoveStaleTemporary(const std::filesystem::path& file);

// Writes NAME.tmp afresh and fsyncs it; on failure NAME.tmp is removed. NAME is not touched.
IoStatus StageFile(const std::filesystem::path& file, std::string_view content);

// Renames NAME.tmp over NAME and fsyncs the folder. On failure IoStatus::replaced tells whether
// the rename was made (only the folder's fsync failed); when it was not, NAME.tmp stays.
IoStatus CommitStagedFile(const std::filesystem::path& file);

// Removes the NAME.tmp that StageFile wrote, when the change is given up; errno is kept for the
// failure being reported.
void DiscardStagedFile(const std::filesystem::path& file);

// Makes the names in the file's folder (created, renamed) durable; for a link, the target's.
IoStatus SyncFolder(const std::filesystem::path& file);

// Reads a whole regular file; fails when it cannot be opened or read, when it is not a regular
// file (error kNotRegularFile) or when it holds more than `limit` bytes (error kFileTooLarge).
// IoStatus::error is ENOENT exactly when the file does not exist.
IoStatus ReadWholeFile(const std::filesystem::path& file, std::string& content,
                       size_t limit = std::numeric_limits<size_t>::max());

}  // namespace fl
