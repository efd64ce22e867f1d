#pragma once
// Opening the program's data files. Every data file is opened without blocking (O_NONBLOCK: a
// FIFO in a file's place must not hang the program) and anything that is not a regular file is
// refused, so that a FIFO, a device or a folder never reaches a reader or a writer.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "storage/io_status.h"

namespace fl {

// Stands for "not a regular file" in IoStatus::error.
inline constexpr int kNotRegularFile = -1;
// Stands for "larger than the reader accepts" in IoStatus::error.
inline constexpr int kFileTooLarge = -2;

// A descriptor closed on every way out.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  ~FileDescriptor();
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // Closes now and reports the close's result (a write may only fail at the close).
  bool Close();

 private:
  int fd_;
};

// open(2) with O_NONBLOCK | O_NOCTTY | O_CLOEXEC added, then a check that the file is regular.
// On failure `status` holds the message ("cannot open NAME: why") and the error.
int OpenRegularFile(const std::filesystem::path& file, int flags, mode_t mode, IoStatus& status);

// pread(2) until `out` is full or the file ends, resumed after a signal: the bytes read (fewer
// than out.size() only at the end of the file), or -1 with errno set.
ssize_t ReadFullyAt(int fd, std::span<uint8_t> out, off_t offset);

// "what NAME: the system's reason" for the errno in force.
std::string SystemError(const std::filesystem::path& file, const char* what);

}  // namespace fl
