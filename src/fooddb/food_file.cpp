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
  if (fd < 0) throw MissingFile{kFoodFileName};
  struct stat st {};
  bool sound = ::fstat(fd, &st) == 0 && st.st_size % long(kFoodRecordLength) == 0 &&
               st.st_size / long(kFoodRecordLength) >= bounds.End(kSupplementaryCategory) - 1;
  if (!sound) {
    ::close(fd);
    throw MissingFile{kFoodFileName};
  }
  return FoodFile(fd, long(st.st_size / long(kFoodRecordLength)));
}

FoodFile::FoodFile(FoodFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), records_(other.records_) {}

FoodFile& FoodFile::operator=(FoodFile&& other) noexcept {
  if (this != &other) {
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
  if (n < 1 || n > records_) return std::nullopt;
  std::array<uint8_t, kFoodRecordLength> bytes{};
  off_t at = off_t(n - 1) * off_t(kFoodRecordLength);
  if (ReadFullyAt(fd_, bytes, at) != ssize_t(bytes.size())) return std::nullopt;
  return DecodeFoodRecord(bytes);
}

}  // namespace fl
