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

}  // namespace

void SyncFolder(const std::filesystem::path& file) {
  std::filesystem::path dir = file.parent_path();
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

std::filesystem::path StagedName(const std::filesystem::path& file) {
  std::filesystem::path tmp = file;
  tmp += ".tmp";
  return tmp;
}

IoStatus StageFile(const std::filesystem::path& file, std::string_view content) {
  std::filesystem::path tmp = StagedName(file);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return IoStatus::Fail(Why(file, "cannot write"));
  IoStatus st = WriteAll(fd, content, file);
  if (::close(fd) != 0 && st) st = IoStatus::Fail(Why(file, "cannot write"));
  if (!st) ::unlink(tmp.c_str());
  return st;
}

IoStatus CommitStagedFile(const std::filesystem::path& file) {
  if (::rename(StagedName(file).c_str(), file.c_str()) != 0)
    return IoStatus::Fail(Why(file, "cannot replace"));
  SyncFolder(file);
  return IoStatus::Ok();
}

IoStatus ReplaceFile(const std::filesystem::path& file, std::string_view content) {
  if (IoStatus st = StageFile(file, content); !st) return st;
  IoStatus st = CommitStagedFile(file);
  if (!st) ::unlink(StagedName(file).c_str());
  return st;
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
