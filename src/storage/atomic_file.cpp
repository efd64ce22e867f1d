#include "storage/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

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

// Symbolic links followed at most this often, as the system itself does before ELOOP.
constexpr int kMostLinks = 40;

// The file a link chain ends at, or nullopt (errno set) when it cannot be read. A path that is
// not a link is its own target, whether it exists or not.
std::optional<std::filesystem::path> FollowLinks(std::filesystem::path file) {
  for (int hop = 0; hop <= kMostLinks; ++hop) {
    struct stat st;
    if (::lstat(file.c_str(), &st) != 0) {
      if (errno == ENOENT) return file;
      return std::nullopt;
    }
    if (!S_ISLNK(st.st_mode)) return file;
    char buf[4096];
    ssize_t n = ::readlink(file.c_str(), buf, sizeof buf - 1);
    if (n < 0) return std::nullopt;
    const std::filesystem::path to(std::string(buf, size_t(n)));
    file = to.is_absolute() ? to : file.parent_path() / to;
  }
  errno = ELOOP;
  return std::nullopt;
}

// Owner and group where the process may set them (root, or a group of its own); where it may
// not, the writer's own stay.
void TakeOverOwner(int fd, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) == 0) return;
  if (::fchown(fd, uid_t(-1), old.st_gid) == 0) return;
}

// Gives the new file the permission bits, owner and group of the one it replaces. A new file
// keeps what open gave it: 0666 less the umask. The bits are set last, as a chown clears set-id
// bits.
IoStatus TakeOverMode(int fd, const std::filesystem::path& target,
                      const std::filesystem::path& file) {
  struct stat old;
  if (::stat(target.c_str(), &old) != 0) return IoStatus::Ok();
  TakeOverOwner(fd, old);
  if (::fchmod(fd, old.st_mode & 07777) != 0) return CannotWrite(file);
  return IoStatus::Ok();
}

// The new content in TARGET.tmp beside the file it replaces, flushed and closed.
IoStatus WriteTemporary(const std::filesystem::path& target, std::string_view content,
                        const std::filesystem::path& file) {
  const std::filesystem::path tmp = target.string() + ".tmp";
  // A leftover that cannot be removed (a folder of that name) is named as what it is.
  if (::unlink(tmp.c_str()) != 0 && errno != ENOENT)
    return IoStatus::Fail(SystemError(tmp, "cannot remove"), errno);
  FileDescriptor fd(
      ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666));
  if (fd.get() < 0) return CannotWrite(tmp);
  IoStatus st = TakeOverMode(fd.get(), target, file);
  if (st) st = WriteAll(fd.get(), content, file);
  if (!fd.Close() && st) st = CannotWrite(file);
  return st;
}

}  // namespace

IoStatus ReplacementTarget(const std::filesystem::path& file, std::filesystem::path& target) {
  std::optional<std::filesystem::path> end = FollowLinks(file);
  if (!end && errno == ELOOP)
    return IoStatus::Fail("cannot write " + file.filename().string() + ": its links form a loop",
                          ELOOP);
  if (!end) return CannotWrite(file);
  struct stat st;
  if (*end != file && ::lstat(end->c_str(), &st) != 0)
    return IoStatus::Fail("cannot write " + file.filename().string() + ": its link leads nowhere",
                          ENOENT);
  target = *end;
  return IoStatus::Ok();
}

std::filesystem::path TemporaryFileFor(const std::filesystem::path& file) {
  std::filesystem::path tmp = FollowLinks(file).value_or(file);
  tmp += ".tmp";
  return tmp;
}

bool RemoveStaleTemporary(const std::filesystem::path& file) {
  return ::unlink(TemporaryFileFor(file).c_str()) == 0 || errno == ENOENT;
}

IoStatus SyncFolder(const std::filesystem::path& file) {
  std::filesystem::path dir = FollowLinks(file).value_or(file).parent_path();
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
  std::filesystem::path target;
  if (IoStatus st = ReplacementTarget(file, target); !st) return st;
  IoStatus st = WriteTemporary(target, content, file);
  if (!st) DiscardStagedFile(file);
  return st;
}

IoStatus CommitStagedFile(const std::filesystem::path& file) {
  std::filesystem::path target;
  if (IoStatus st = ReplacementTarget(file, target); !st) return st;
  if (::rename(TemporaryFileFor(file).c_str(), target.c_str()) != 0)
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
