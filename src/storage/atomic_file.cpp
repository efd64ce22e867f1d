#include "storage/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace fl {
namespace {

std::string Why(const std::filesystem::path& file, const char* what) {
  return std::string(what) + " " + file.filename().string() + ": " + std::strerror(errno);
}

IoStatus WriteAll(int fd, std::string_view content, const std::filesystem::path& file) {
  size_t put = 0;
  while (put < content.size()) {
    ssize_t w = ::write(fd, content.data() + put, content.size() - put);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return IoStatus::Fail(Why(file, "cannot write"));
    put += size_t(w);
  }
  if (::fsync(fd) != 0) return IoStatus::Fail(Why(file, "cannot write"));
  return IoStatus::Ok();
}

// Makes the rename itself durable.
void SyncFolder(const std::filesystem::path& file) {
  std::filesystem::path dir = file.parent_path();
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

IoStatus ReplaceFile(const std::filesystem::path& file, std::string_view content) {
  std::filesystem::path tmp = file;
  tmp += ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return IoStatus::Fail(Why(file, "cannot write"));
  IoStatus st = WriteAll(fd, content, file);
  if (::close(fd) != 0 && st) st = IoStatus::Fail(Why(file, "cannot write"));
  if (st && ::rename(tmp.c_str(), file.c_str()) != 0) st = IoStatus::Fail(Why(file, "cannot replace"));
  if (!st) {
    ::unlink(tmp.c_str());
    return st;
  }
  SyncFolder(file);
  return IoStatus::Ok();
}

IoStatus ReadWholeFile(const std::filesystem::path& file, std::string& content) {
  content.clear();
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return IoStatus::Fail(Why(file, "cannot open"));
  char buf[8192];
  for (;;) {
    ssize_t r = ::read(fd, buf, sizeof buf);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      IoStatus st = IoStatus::Fail(Why(file, "cannot read"));
      ::close(fd);
      return st;
    }
    if (r == 0) break;
    content.append(buf, size_t(r));
  }
  ::close(fd);
  return IoStatus::Ok();
}

}  // namespace fl
