#pragma once
// Fixed-length record files: record n (from 1) starts at byte (n - 1) × record length; integers are
// two's complement, little-endian. A record beyond the end of the file, or one cut short, is a
// short read and is reported, never handed back as garbage.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "storage/io_status.h"

namespace fl {

// Little-endian field access in a record buffer.
inline int16_t GetI16(std::span<const uint8_t> b, size_t at) {
  return static_cast<int16_t>(b[at] | (b[at + 1] << 8));
}
inline int32_t GetI32(std::span<const uint8_t> b, size_t at) {
  return static_cast<int32_t>(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 |
                              uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24);
}
inline float GetF32(std::span<const uint8_t> b, size_t at) {
  uint32_t bits = static_cast<uint32_t>(GetI32(b, at));
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}
inline void PutI16(std::span<uint8_t> b, size_t at, int16_t v) {
  b[at] = uint8_t(v & 0xFF);
  b[at + 1] = uint8_t((uint16_t(v) >> 8) & 0xFF);
}
inline void PutI32(std::span<uint8_t> b, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t((uint32_t(v) >> (8 * i)) & 0xFF);
}
inline void PutF32(std::span<uint8_t> b, size_t at, float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  PutI32(b, at, static_cast<int32_t>(bits));
}

// Rounds to the nearest whole number, halves to the even neighbour, and clamps to 16 bits: the
// conversion of every number that goes into a 16-bit record field. NaN, which no caller should
// hand over, gives 0 rather than undefined behaviour.
int16_t ToI16(double value);

// Reads record n into `out` (resized to the record length). Fails on a missing file, a short
// read (IoStatus::error 0) or a record number below 1; a failed system call sets the error.
IoStatus ReadRecord(const std::filesystem::path& file, size_t recordLength, long n,
                    std::vector<uint8_t>& out);

// Reads records first .. first + count - 1 into `out` in one read; fails as ReadRecord does when
// the file ends before the last of them.
IoStatus ReadRecordRange(const std::filesystem::path& file, size_t recordLength, long first,
                         long count, std::vector<uint8_t>& out);

// Writes record n in place (the file is created when missing and extended when n is past its
// end), then flushes it to the disk unless `flush` is false (a work file whose loss after a power
// cut costs nothing). Formats that are updated record by record use this.
IoStatus WriteRecord(const std::filesystem::path& file, size_t recordLength, long n,
                     std::span<const uint8_t> record, bool flush = true);

// Creates the file empty when it does not exist (an existing one is left as it is).
IoStatus CreateIfMissing(const std::filesystem::path& file);

// Cuts the file to its first `bytes` bytes (the undoing of a record appended).
IoStatus CutFileTo(const std::filesystem::path& file, uintmax_t bytes);

// Number of whole records in the file (0 when it does not exist).
long RecordCount(const std::filesystem::path& file, size_t recordLength);

}  // namespace fl
