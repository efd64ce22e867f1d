#include "storage/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <time.h>

#include <cerrno>

namespace fl {
namespace {

// Nothing can be written in the folder, so no copy can change anything there.
bool FolderUnwritable(int error) {
  return error == EROFS || error == EACCES || error == EPERM;
}

int OpenLockFile(const std::filesystem::path& file) {
  const int flags = O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | flags, 0666);
  // A lock file someone else made, in a folder we may not write: reading is enough to lock.
  if (fd < 0 && FolderUnwritable(errno)) {
    const int error = errno;
    fd = ::open(file.c_str(), O_RDONLY | flags);
    if (fd < 0) errno = error;
  }
  return fd;
}

void Pause(std::chrono::milliseconds step) {
  timespec ts{0, long(std::chrono::nanoseconds(step).count())};
  while (::nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder)
    : fd_(OpenLockFile(folder / kLockFileName)) {
  const std::filesystem::path file = folder / kLockFileName;
  if (fd_.get() < 0) {
    if (!FolderUnwritable(errno)) status_ = IoStatus::Fail(SystemError(file, "cannot lock"), errno);
    return;
  }
  // flock has no timeout of its own: the non-blocking attempt is repeated until the wait is up.
  const auto deadline = std::chrono::steady_clock::now() + kLockWait;
  for (;;) {
    if (::flock(fd_.get(), LOCK_EX | LOCK_NB) == 0) return;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) {
      status_ = IoStatus::Fail(SystemError(file, "cannot lock"), errno);
      return;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      status_ = IoStatus::Fail(kFilesInUseMessage, kFilesInUse);
      return;
    }
    Pause(std::chrono::milliseconds(5));
  }
}

}  // namespace fl
