/*
 * A fault-injecting shim, loaded with LD_PRELOAD into a child process by the fault driver
 * (support/fault_injection.h). It counts the file-system calls the process makes on the files of
 * one folder and, at the Nth one, fails it, kills the process there, or tears a write in half and
 * kills the process.
 *
 * Environment (nothing is injected unless FL_FAULT_DIR and FL_FAULT_AT are set):
 *   FL_FAULT_DIR     the folder whose files count (absolute path; the folder itself counts too)
 *   FL_FAULT_AT      N: the call to fail, from 1
 *   FL_FAULT_MODE    enospc-once, enospc, eio-once, eio (once: only call N fails; otherwise every
 *                    counted call from N on), kill (SIGKILL before call N does anything), tear
 *                    (call N, if a write, puts the first half of its bytes and then SIGKILL; any
 *                    other call is killed as in kill)
 *   FL_FAULT_REPORT  a file the shim appends to: "injected N CALL PATH" when it injects, and
 *                    "calls TOTAL" when the process exits normally (a descriptor's call is
 *                    reported with the path it was opened with)
 *
 * Counted calls: open/openat/creat (when the path lies in the folder), then read, pread, write,
 * pwrite, fsync, fdatasync, ftruncate and close on the descriptors so opened, and rename,
 * renameat, renameat2, unlink, unlinkat, truncate, mkfifo on paths in the folder. Calls glibc
 * makes inside itself (fopen, iostreams) do not pass through here; the program's writers use
 * the system calls directly for that reason. Relative paths are resolved against the working
 * folder; a dirfd other than AT_FDCWD counts when it was opened in the folder.
 *
 * The shim is a test tool loaded into a throw-away process, so its state lives in file-scope
 * variables; it touches nothing of the program's own.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

enum Mode { kNone, kEnospcOnce, kEnospc, kEioOnce, kEio, kKill, kTear };

#define MAX_FDS 4096

static struct {
  bool configured;
  bool active;
  char folder[4096];
  size_t folderLength;
  long at;
  enum Mode mode;
  char report[4096];
  long count;
  bool tracked[MAX_FDS];
  char* paths[MAX_FDS]; /* the path each tracked descriptor was opened with */
} g;

/* The next definition of a call: libc's, or a sanitizer's interceptor in front of it. */
#define REAL(fn)                                                                     \
  ({                                                                                 \
    if (real_##fn == NULL) real_##fn = (__typeof__(real_##fn))dlsym(RTLD_NEXT, #fn); \
    real_##fn;                                                                       \
  })

typedef int (*OpenFn)(const char*, int, ...);
typedef int (*OpenatFn)(int, const char*, int, ...);
static OpenFn real_open, real_open64;
static OpenatFn real_openat, real_openat64;
static ssize_t (*real_read)(int, void*, size_t);
static ssize_t (*real_pread)(int, void*, size_t, off_t);
static ssize_t (*real_pread64)(int, void*, size_t, off_t);
static ssize_t (*real_write)(int, const void*, size_t);
static ssize_t (*real_pwrite)(int, const void*, size_t, off_t);
static ssize_t (*real_pwrite64)(int, const void*, size_t, off_t);
static int (*real_fsync)(int);
static int (*real_fdatasync)(int);
static int (*real_close)(int);
static int (*real_ftruncate)(int, off_t);
static int (*real_ftruncate64)(int, off_t);
static int (*real_rename)(const char*, const char*);
static int (*real_renameat)(int, const char*, int, const char*);
static int (*real_renameat2)(int, const char*, int, const char*, unsigned);
static int (*real_unlink)(const char*);
static int (*real_unlinkat)(int, const char*, int);
static int (*real_truncate)(const char*, off_t);
static int (*real_truncate64)(const char*, off_t);
static int (*real_mkfifo)(const char*, mode_t);

static enum Mode ParseMode(const char* text) {
  static const struct {
    const char* name;
    enum Mode mode;
  } kModes[] = {{"enospc-once", kEnospcOnce},
                {"enospc", kEnospc},
                {"eio-once", kEioOnce},
                {"eio", kEio},
                {"kill", kKill},
                {"tear", kTear}};
  for (size_t i = 0; i < sizeof kModes / sizeof kModes[0]; ++i)
    if (text != NULL && strcmp(text, kModes[i].name) == 0) return kModes[i].mode;
  return kNone;
}

static void Configure(void) {
  if (g.configured) return;
  g.configured = true;
  const char* dir = getenv("FL_FAULT_DIR");
  const char* at = getenv("FL_FAULT_AT");
  if (dir == NULL || at == NULL || dir[0] != '/') return;
  snprintf(g.folder, sizeof g.folder, "%s", dir);
  g.folderLength = strlen(g.folder);
  while (g.folderLength > 1 && g.folder[g.folderLength - 1] == '/') g.folder[--g.folderLength] = 0;
  g.at = atol(at);
  g.mode = ParseMode(getenv("FL_FAULT_MODE"));
  const char* report = getenv("FL_FAULT_REPORT");
  if (report != NULL) snprintf(g.report, sizeof g.report, "%s", report);
  g.active = g.at > 0 && g.mode != kNone;
}

/* Appends a line to the report file with the real calls, so nothing here is counted. */
static void Report(const char* line) {
  if (g.report[0] == 0) return;
  int fd = REAL(open)(g.report, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  ssize_t ignored = REAL(write)(fd, line, strlen(line));
  (void)ignored;
  REAL(close)(fd);
}

static bool InFolder(const char* path) {
  if (path == NULL) return false;
  char full[8192];
  if (path[0] == '/') {
    snprintf(full, sizeof full, "%s", path);
  } else {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd) == NULL) return false;
    snprintf(full, sizeof full, "%s/%s", cwd, path);
  }
  return strncmp(full, g.folder, g.folderLength) == 0 &&
         (full[g.folderLength] == 0 || full[g.folderLength] == '/');
}

static bool PathCounts(int dirfd, const char* path) {
  Configure();
  if (!g.active) return false;
  if (dirfd != AT_FDCWD && path != NULL && path[0] != '/')
    return dirfd >= 0 && dirfd < MAX_FDS && g.tracked[dirfd];
  return InFolder(path);
}

static bool FdCounts(int fd) {
  Configure();
  return g.active && fd >= 0 && fd < MAX_FDS && g.tracked[fd];
}

/* What happens to a counted call. */
enum Verdict { kPass, kFail, kTearIt };

static _Noreturn void Die(void) {
  raise(SIGKILL);
  _exit(137);
}

/* Counts one call and decides its fate; sets errno when it is to fail. */
static enum Verdict Count(const char* call, const char* what) {
  ++g.count;
  if (g.count < g.at) return kPass;
  bool failsFromNowOn = g.mode == kEnospc || g.mode == kEio;
  if (g.count > g.at && !failsFromNowOn) return kPass;
  if (g.count == g.at) {
    char line[8400];
    snprintf(line, sizeof line, "injected %ld %s %s\n", g.count, call, what ? what : "");
    Report(line);
  }
  switch (g.mode) {
    case kEnospcOnce:
    case kEnospc:
      errno = ENOSPC;
      return kFail;
    case kEioOnce:
    case kEio:
      errno = EIO;
      return kFail;
    case kTear:
      return kTearIt;
    default:
      break;
  }
  Die();
}

/* Fails or kills for a call that is not a write (a tear there is a kill). */
static bool Refused(const char* call, const char* what) {
  enum Verdict v = Count(call, what);
  if (v == kTearIt) Die();
  return v == kFail;
}

static const char* FdName(int fd, char* buf, size_t size) {
  if (fd >= 0 && fd < MAX_FDS && g.paths[fd] != NULL) return g.paths[fd];
  snprintf(buf, size, "fd %d", fd);
  return buf;
}

static bool FdRefused(const char* call, int fd) {
  char name[32];
  return FdCounts(fd) && Refused(call, FdName(fd, name, sizeof name));
}

static void Track(int fd, bool counts, const char* path) {
  if (fd < 0 || fd >= MAX_FDS) return;
  g.tracked[fd] = counts;
  free(g.paths[fd]);
  g.paths[fd] = counts && path != NULL ? strdup(path) : NULL;
}

static int OpenAt(OpenatFn real, int dirfd, const char* path, int flags, mode_t mode) {
  bool counts = PathCounts(dirfd, path);
  if (counts && Refused("open", path)) return -1;
  int fd = real(dirfd, path, flags, mode);
  Track(fd, counts, path);
  return fd;
}

static int OpenPath(OpenFn real, const char* path, int flags, mode_t mode) {
  bool counts = PathCounts(AT_FDCWD, path);
  if (counts && Refused("open", path)) return -1;
  int fd = real(path, flags, mode);
  Track(fd, counts, path);
  return fd;
}

/* A write: -1 when refused, 1 to go on; a tear puts half the bytes through `put` and dies. */
static int WriteVerdict(const char* call, int fd, size_t n,
                        ssize_t (*put)(int, const void*, size_t, off_t), const void* buf,
                        off_t at) {
  if (!FdCounts(fd)) return 1;
  char name[32];
  enum Verdict v = Count(call, FdName(fd, name, sizeof name));
  if (v == kFail) return -1;
  if (v == kTearIt) {
    if (n / 2 > 0) (void)put(fd, buf, n / 2, at);
    Die();
  }
  return 1;
}

static ssize_t PlainWrite(int fd, const void* buf, size_t n, off_t unused) {
  (void)unused;
  return REAL(write)(fd, buf, n);
}

static ssize_t PositionedWrite(int fd, const void* buf, size_t n, off_t at) {
  return REAL(pwrite)(fd, buf, n, at);
}

__attribute__((destructor)) static void ReportCalls(void) {
  if (!g.active) return;
  char line[64];
  snprintf(line, sizeof line, "calls %ld\n", g.count);
  Report(line);
}

#define MODE_ARG(flags, mode)                   \
  mode_t mode = 0;                              \
  if (((flags) & (O_CREAT | O_TMPFILE)) != 0) { \
    va_list ap;                                 \
    va_start(ap, flags);                        \
    mode = (mode_t)va_arg(ap, int);             \
    va_end(ap);                                 \
  }

int open(const char* path, int flags, ...) {
  MODE_ARG(flags, mode)
  return OpenPath(REAL(open), path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  MODE_ARG(flags, mode)
  return OpenPath(REAL(open64), path, flags, mode);
}

int __open_2(const char* path, int flags) {
  return OpenPath(REAL(open), path, flags, 0);
}
int __open64_2(const char* path, int flags) {
  return OpenPath(REAL(open64), path, flags, 0);
}

int openat(int dirfd, const char* path, int flags, ...) {
  MODE_ARG(flags, mode)
  return OpenAt(REAL(openat), dirfd, path, flags, mode);
}

int openat64(int dirfd, const char* path, int flags, ...) {
  MODE_ARG(flags, mode)
  return OpenAt(REAL(openat64), dirfd, path, flags, mode);
}

int __openat_2(int dirfd, const char* path, int flags) {
  return OpenAt(REAL(openat), dirfd, path, flags, 0);
}

int creat(const char* path, mode_t mode) {
  return OpenPath(REAL(open), path, O_CREAT | O_WRONLY | O_TRUNC, mode);
}

ssize_t read(int fd, void* buf, size_t n) {
  if (FdRefused("read", fd)) return -1;
  return REAL(read)(fd, buf, n);
}

ssize_t pread(int fd, void* buf, size_t n, off_t at) {
  if (FdRefused("pread", fd)) return -1;
  return REAL(pread)(fd, buf, n, at);
}

ssize_t pread64(int fd, void* buf, size_t n, off_t at) {
  if (FdRefused("pread", fd)) return -1;
  return REAL(pread64)(fd, buf, n, at);
}

ssize_t write(int fd, const void* buf, size_t n) {
  if (WriteVerdict("write", fd, n, PlainWrite, buf, 0) < 0) return -1;
  return REAL(write)(fd, buf, n);
}

ssize_t pwrite(int fd, const void* buf, size_t n, off_t at) {
  if (WriteVerdict("pwrite", fd, n, PositionedWrite, buf, at) < 0) return -1;
  return REAL(pwrite)(fd, buf, n, at);
}

ssize_t pwrite64(int fd, const void* buf, size_t n, off_t at) {
  if (WriteVerdict("pwrite", fd, n, PositionedWrite, buf, at) < 0) return -1;
  return REAL(pwrite64)(fd, buf, n, at);
}

int fsync(int fd) {
  if (FdRefused("fsync", fd)) return -1;
  return REAL(fsync)(fd);
}

int fdatasync(int fd) {
  if (FdRefused("fdatasync", fd)) return -1;
  return REAL(fdatasync)(fd);
}

int ftruncate(int fd, off_t size) {
  if (FdRefused("ftruncate", fd)) return -1;
  return REAL(ftruncate)(fd, size);
}

int ftruncate64(int fd, off_t size) {
  if (FdRefused("ftruncate", fd)) return -1;
  return REAL(ftruncate64)(fd, size);
}

/* A failed close still releases the descriptor, as the kernel's does. */
int close(int fd) {
  bool refused = FdRefused("close", fd);
  int saved = errno;
  Track(fd, false, NULL);
  int r = REAL(close)(fd);
  if (refused) {
    errno = saved;
    return -1;
  }
  return r;
}

int rename(const char* from, const char* to) {
  bool counts = PathCounts(AT_FDCWD, from) || PathCounts(AT_FDCWD, to);
  if (counts && Refused("rename", to)) return -1;
  return REAL(rename)(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
  bool counts = PathCounts(fromDir, from) || PathCounts(toDir, to);
  if (counts && Refused("rename", to)) return -1;
  return REAL(renameat)(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
  bool counts = PathCounts(fromDir, from) || PathCounts(toDir, to);
  if (counts && Refused("rename", to)) return -1;
  return REAL(renameat2)(fromDir, from, toDir, to, flags);
}

int unlink(const char* path) {
  if (PathCounts(AT_FDCWD, path) && Refused("unlink", path)) return -1;
  return REAL(unlink)(path);
}

int unlinkat(int dirfd, const char* path, int flags) {
  if (PathCounts(dirfd, path) && Refused("unlink", path)) return -1;
  return REAL(unlinkat)(dirfd, path, flags);
}

int truncate(const char* path, off_t size) {
  if (PathCounts(AT_FDCWD, path) && Refused("truncate", path)) return -1;
  return REAL(truncate)(path, size);
}

int truncate64(const char* path, off_t size) {
  if (PathCounts(AT_FDCWD, path) && Refused("truncate", path)) return -1;
  return REAL(truncate64)(path, size);
}

int mkfifo(const char* path, mode_t mode) {
  if (PathCounts(AT_FDCWD, path) && Refused("mkfifo", path)) return -1;
  return REAL(mkfifo)(path, mode);
}
