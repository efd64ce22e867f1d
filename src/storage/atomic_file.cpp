#include "storage/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "storage/open_file.h"

namespace fl {
namespace {

IoStatus CannotWrite(const std::filesystem::path& file) {
  return IoStatus::Fail(SystemError(file, "cannot write"), errno);
}

IoStatus WriteAll(int fd, std::string_view content, const std::filesystem::path& file) {
  size_t put = 0;
  while (put < content.size()) {
    ssize_t w = ::write(fd, content.data() + put, content.size() - put);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return CannotWrite(file);
    put += size_t(w);
  }
  if (::fsync(fd) != 0) return CannotWrite(file);
  return IoStatus::Ok();
}

// The new content in NAME.tmp, flushed and closed.
IoStatus WriteTemporary(const std::filesystem::path& tmp, std::string_view content,
                        const std::filesystem::path& file) {
  if (!RemoveStaleTemporary(file)) return CannotWrite(file);
  FileDescriptor fd(
      ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644));
  if (fd.get() < 0) return CannotWrite(file);
  IoStatus st = WriteAll(fd.get(), content, file);
  if (!fd.Close() && st) st = CannotWrite(file);
  return st;
}

}  // namespace

std::filesystem::path TemporaryFileFor(const std::filesystem::path& file) {
  std::filesystem::path tmp = file;
  tmp += ".tmp";
  return tmp;
}

bool RemoveStaleTemporary(const std::filesystem::path& file) {
  return ::unlink(TemporaryFileFor(file).c_str()) == 0 || errno == ENOENT;
}

IoStatus SyncFolder(const std::filesystem::path& file) {
  std::filesystem::path dir = file.parent_path();
  FileDescriptor fd(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0 || ::fsync(fd.get()) != 0 || !fd.Close())
    return IoStatus::Fail(SystemError(file, "cannot confirm"), errno);
  return IoStatus::Ok();
}

void DiscardStagedFile(const std::filesystem::path& file) {
  int error = errno;
  ::unlink(TemporaryFileFor(file).c_str());
  errno = error;
}

IoStatus StageFile(const std::filesystem::path& file, std::string_view content) {
  IoStatus st = WriteTemporary(TemporaryFileFor(file), content, file);
  if (!st) DiscardStagedFile(file);
  return st;
}

IoStatus CommitStagedFile(const std::filesystem::path& file) {
  if (::rename(TemporaryFileFor(file).c_str(), file.c_str()) != 0)
    return IoStatus::Fail(SystemError(file, "cannot replace"), errno);
  IoStatus st = SyncFolder(file);  // the rename itself made durable
  st.replaced = true;
  return st;
}

IoStatus ReplaceFile(const std::filesystem::path& file, std::string_view content) {
  if (IoStatus st = StageFile(file, content); !st) return st;
  IoStatus st = CommitStagedFile(file);
  if (!st && !st.replaced) DiscardStagedFile(file);
  return st;
}

IoStatus ReadWholeFile(const std::filesystem::path& file, std::string& content, size_t limit) {
  content.clear();
  IoStatus st;
  FileDescriptor fd(OpenRegularFile(file, O_RDONLY, 0, st));
  if (fd.get() < 0) return st;
  char buf[8192];
  for (;;) {
    ssize_t r = ::read(fd.get(), buf, sizeof buf);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return IoStatus::Fail(SystemError(file, "cannot read"), errno);
    if (r == 0) break;
    if (size_t(r) > limit - content.size())
      return IoStatus::Fail(file.filename().string() + " is too large", kFileTooLarge);
    content.append(buf, size_t(r));
  }
  return IoStatus::Ok();
}

}  // namespace fl
