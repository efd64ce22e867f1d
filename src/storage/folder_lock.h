#pragma once
// One writer at a time in a data folder: every change of the program's files (the user's foods,
// a dieter's files, a menu file) and the start-up repair run while holding an advisory flock on
// the lock file FL.LCK of the folder. The lock is held for one writer call only, never while the
// user types, so a second copy of the program waits at most kLockWait and then is told the
// files are in use; it never hangs. The kernel drops the lock of a copy that dies, so a crash
// leaves nothing to clean up, and a writer that holds the lock may treat every temporary file it
// finds as left by a crash.
//
// A folder where the lock file cannot be made because nothing may be written there (read-only,
// no permission) needs no lock: no copy can change anything in it, and the writer's own failure
// names the file it could not write.
#include <chrono>
#include <filesystem>

#include "storage/io_status.h"
#include "storage/open_file.h"

namespace fl {

inline constexpr char kLockFileName[] = "FL.LCK";
// How long a writer waits for another copy's change to end: a change takes milliseconds.
inline constexpr std::chrono::milliseconds kLockWait{750};
// Stands for "another copy holds the lock" in IoStatus::error.
inline constexpr int kFilesInUse = -3;
// The message of a writer that could not get the lock in time.
inline constexpr char kFilesInUseMessage[] = "the files are in use by another copy of the program";

class FolderLock {
 public:
  // Takes the lock of `folder`, waiting at most kLockWait. status() tells whether it is held.
  explicit FolderLock(const std::filesystem::path& folder);
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Ok when the writer may go on: the lock is held, or the folder cannot be written at all.
  // Otherwise kFilesInUse, or the reason the lock file could not be used.
  const IoStatus& status() const { return status_; }
  explicit operator bool() const { return status_.ok; }

 private:
  FileDescriptor fd_;
  IoStatus status_;
};

}  // namespace fl
