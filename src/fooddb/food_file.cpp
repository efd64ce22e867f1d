/*
 * Opens FLFOOD.DAT read-only once, checks it against the category bounds, then serves positioned
 * reads of single records or runs of records. Each FoodFile owns its descriptor: a move hands it
 * over and leaves -1 behind, and the destructor closes it. The record count comes from the bounds,
 * not the file size, so every read stays within the database.
 */
#include "fooddb/food_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <utility>

#include "storage/open_file.h"

namespace fl {

FoodFile FoodFile::Open(const std::filesystem::path& folder, const CategoryBounds& bounds) {
  IoStatus opened;
  int fd = OpenRegularFile(folder / kFoodFileName, O_RDONLY, 0, opened);
  if (fd < 0) throw MissingFile{kFoodFileName, TroubleOf(opened.error)};
  // Bytes behind the database's last record (a DELETE's leftover, or less than a record) are no
  // food and are never read.
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    throw MissingFile{kFoodFileName, FileTrouble::Unreadable};
  }
  // Integer division drops a partial record at the end. For example, with End(22) = 5001, the file
  // must hold 5000 whole records, and any bytes beyond them do not count.
  if (st.st_size / long(kFoodRecordLength) < bounds.End(kSupplementaryCategory) - 1) {
    ::close(fd);
    throw MissingFile{kFoodFileName, FileTrouble::Damaged};
  }
  return FoodFile(fd, bounds.End(kSupplementaryCategory) - 1);
}

// The moved-from object keeps its count but holds -1, so its destructor closes nothing.
FoodFile::FoodFile(FoodFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), records_(other.records_) {}

FoodFile& FoodFile::operator=(FoodFile&& other) noexcept {
  if (this != &other) {
    // The descriptor held before is closed first, so taking another's does not leak it.
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    records_ = other.records_;
  }
  return *this;
}

FoodFile::~FoodFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<FoodRecord> FoodFile::Read(long n) const {
  // A record number of 0 or less, or past the last food, is refused without reading.
  if (n < 1 || n > records_) return std::nullopt;
  std::array<uint8_t, kFoodRecordLength> bytes{};
  off_t at = off_t(n - 1) * off_t(kFoodRecordLength);
  if (ReadFullyAt(fd_, bytes, at) != ssize_t(bytes.size())) return std::nullopt;
  return DecodeFoodRecord(bytes);
}

std::optional<std::string> FoodFile::ReadRun(long first, long end) const {
  // end may be one past the last food, as callers pass bounds.End(22). When first equals end, no
  // records are asked for.
  if (first < 1 || end < first || end - 1 > records_) return std::nullopt;
  std::string bytes(size_t(end - first) * kFoodRecordLength, '\0');
  std::span<uint8_t> out(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size());
  if (ReadFullyAt(fd_, out, off_t(first - 1) * off_t(kFoodRecordLength)) != ssize_t(out.size()))
    return std::nullopt;
  return bytes;
}

}  // namespace fl
