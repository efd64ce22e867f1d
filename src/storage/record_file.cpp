/*
 * Reads and writes fixed-length records at their byte offsets with pread and pwrite, through
 * OpenRegularFile so that only regular files are touched. ReadRecord is ReadRecordRange for a
 * single record. Each call opens the file, does its work and closes it again, so nothing is held
 * open between calls.
 */
#include "storage/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "storage/open_file.h"

namespace fl {

int16_t ToI16(double value) {
  if (std::isnan(value)) return 0;
  // Rounding comes before clamping: 2.5 gives 2, 3.5 gives 4, 40000.7 gives 32767 and -1e9 gives
  // -32768.
  double r = std::nearbyint(value);  // the default rounding mode: halves to even
  if (r > 32767) return 32767;
  if (r < -32768) return -32768;
  return static_cast<int16_t>(r);
}

IoStatus ReadRecord(const std::filesystem::path& file, size_t recordLength, long n,
                    std::vector<uint8_t>& out) {
  return ReadRecordRange(file, recordLength, n, 1, out);
}

IoStatus ReadRecordRange(const std::filesystem::path& file, size_t recordLength, long first,
                         long count, std::vector<uint8_t>& out) {
  // out is sized before the arguments are checked, so even a refused call leaves it holding count
  // records of zeros (empty for a negative count).
  out.assign(recordLength * size_t(std::max(count, 0L)), 0);
  if (first < 1 || count < 0)
    return IoStatus::Fail("record number " + std::to_string(first) + " is not valid");
  IoStatus st;
  FileDescriptor f(OpenRegularFile(file, O_RDONLY, 0, st));
  if (f.get() < 0) return st;
  ssize_t got = ReadFullyAt(f.get(), out, off_t(first - 1) * off_t(recordLength));
  if (got < 0) return IoStatus::Fail(SystemError(file, "cannot read"), errno);
  if (size_t(got) < out.size()) {
    // The first missing record is counted from the whole records read: with 10-byte records, first
    // 3 and 25 bytes read, it is 3 + 2 = 5.
    const long missing = first + long(size_t(got) / recordLength);
    return IoStatus::Fail(file.filename().string() + " has no record " + std::to_string(missing));
  }
  return IoStatus::Ok();
}

IoStatus WriteRecord(const std::filesystem::path& file, size_t recordLength, long n,
                     std::span<const uint8_t> record, bool flush) {
  if (n < 1 || record.size() != recordLength)
    return IoStatus::Fail("record number " + std::to_string(n) + " is not valid");
  IoStatus st;
  FileDescriptor f(OpenRegularFile(file, O_WRONLY | O_CREAT, 0666, st));
  if (f.get() < 0) return st;
  off_t at = off_t(n - 1) * off_t(recordLength);
  size_t put = 0;
  while (put < recordLength) {
    ssize_t w = ::pwrite(f.get(), record.data() + put, recordLength - put, at + off_t(put));
    if (w < 0 && errno == EINTR) continue;
    // A write of zero bytes ends the loop as a failure instead of repeating forever.
    if (w <= 0) return IoStatus::Fail(SystemError(file, "cannot write"), errno);
    put += size_t(w);
  }
  // fsync runs before the close; when fsync fails, the short circuit skips Close and the
  // destructor closes the descriptor.
  if ((flush && ::fsync(f.get()) != 0) || !f.Close())
    return IoStatus::Fail(SystemError(file, "cannot write"), errno);
  return IoStatus::Ok();
}

IoStatus CreateIfMissing(const std::filesystem::path& file) {
  IoStatus st;
  FileDescriptor f(OpenRegularFile(file, O_WRONLY | O_CREAT, 0666, st));
  if (f.get() >= 0 && !f.Close()) return IoStatus::Fail(SystemError(file, "cannot write"), errno);
  return st;
}

IoStatus CutFileTo(const std::filesystem::path& file, uintmax_t bytes) {
  if (::truncate(file.c_str(), off_t(bytes)) != 0)
    return IoStatus::Fail(SystemError(file, "cannot write"), errno);
  return IoStatus::Ok();
}

long RecordCount(const std::filesystem::path& file, size_t recordLength) {
  struct stat st;
  // A missing file, a failed stat and a non-regular file all count as 0 records; a partial record
  // at the end is dropped by the division, so 25 bytes of 10-byte records give 2.
  if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  return long(st.st_size / off_t(recordLength));
}

}  // namespace fl
