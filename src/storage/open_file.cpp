/*
 * Wraps the descriptor calls the storage code shares: a descriptor owner, a pread loop that stops
 * only at a full buffer, the end of the file or a real error, a message built from errno, and an
 * open that hands back only regular files.
 */
#include "storage/open_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace fl {

FileDescriptor::~FileDescriptor() {
  if (fd_ >= 0) ::close(fd_);
}

bool FileDescriptor::Close() {
  int fd = fd_;
  // fd_ is cleared before the close, so the destructor never closes this number a second time,
  // even when the close fails.
  fd_ = -1;
  return fd < 0 || ::close(fd) == 0;
}

ssize_t ReadFullyAt(int fd, std::span<uint8_t> out, off_t offset) {
  size_t got = 0;
  while (got < out.size()) {
    ssize_t r = ::pread(fd, out.data() + got, out.size() - got, offset + off_t(got));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return -1;
    if (r == 0) break;
    got += size_t(r);
  }
  return ssize_t(got);
}

std::string SystemError(const std::filesystem::path& file, const char* what) {
  return std::string(what) + " " + file.filename().string() + ": " + std::strerror(errno);
}

int OpenRegularFile(const std::filesystem::path& file, int flags, mode_t mode, IoStatus& status) {
  int fd = ::open(file.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
  if (fd < 0) {
    status = IoStatus::Fail(SystemError(file, "cannot open"), errno);
    return -1;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    status = IoStatus::Fail(SystemError(file, "cannot open"), errno);
    ::close(fd);
    return -1;
  }
  // The type is checked on the opened descriptor rather than the path, so what is refused is
  // exactly what was opened.
  if (!S_ISREG(st.st_mode)) {
    status = IoStatus::Fail(file.filename().string() + " is not a regular file", kNotRegularFile);
    ::close(fd);
    return -1;
  }
  status = IoStatus::Ok();
  return fd;
}

}  // namespace fl
