#pragma once
// FLFOOD.DAT held open for record reads while food analysis runs (category menu, food list,
// acceptance and planning screens). Opening checks the file against the category bounds, so a
// page or a meal never reads past the end of the database or into half a record.
#include <filesystem>
#include <optional>
#include <string>

#include "fooddb/food_index.h"
#include "fooddb/food_record.h"

namespace fl {

class FoodFile {
 public:
  // Opens FLFOOD.DAT in `folder` for reading. Throws MissingFile{"FLFOOD.DAT"} when it is
  // missing, cannot be read (not a regular file too), or is shorter than the database that
  // `bounds` describe (records 1 .. bounds.End(22) - 1: damaged). Bytes behind that are ignored.
  static FoodFile Open(const std::filesystem::path& folder, const CategoryBounds& bounds);

  FoodFile(FoodFile&& other) noexcept;
  FoodFile& operator=(FoodFile&& other) noexcept;
  FoodFile(const FoodFile&) = delete;
  FoodFile& operator=(const FoodFile&) = delete;
  ~FoodFile();

  // Record n (from 1); nullopt for a record beyond the database (from bounds.End(22) on: what a
  // DELETE left behind the end is no food) or a failed read.
  std::optional<FoodRecord> Read(long n) const;
  // Records first .. end - 1 as bytes; nullopt when any of them cannot be read.
  std::optional<std::string> ReadRun(long first, long end) const;
  long RecordCount() const { return records_; }

 private:
  FoodFile(int fd, long records) : fd_(fd), records_(records) {}
  int fd_ = -1;
  long records_ = 0;  // the foods of the database: records 1 .. records_
};

}  // namespace fl
