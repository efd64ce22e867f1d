#include "fooddb/food_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <utility>

namespace fl {

FoodFile FoodFile::Open(const std::filesystem::path& folder, const CategoryBounds& bounds) {
  // O_NONBLOCK: a FIFO in the file's place must not hang the open; it is refused below.
  int fd = ::open((folder / kFoodFileName).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw MissingFile{kFoodFileName};
  struct stat st {};
  bool sound = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
               st.st_size % long(kFoodRecordLength) == 0 &&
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
  size_t got = 0;
  while (got < bytes.size()) {
    ssize_t r = ::pread(fd_, bytes.data() + got, bytes.size() - got, at + off_t(got));
    if (r <= 0) return std::nullopt;
    got += size_t(r);
  }
  return DecodeFoodRecord(bytes);
}

}  // namespace fl
