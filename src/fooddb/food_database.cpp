#include "fooddb/food_database.h"

#include <span>

#include "fooddb/food_file.h"
#include "storage/atomic_file.h"

namespace fl {

std::optional<FoodRecord> FoodDatabase::Record(long n) const {
  if (n < 1 || n > LastRecord() || size_t(n) * kFoodRecordLength > foodFile.size())
    return std::nullopt;
  const auto* bytes = reinterpret_cast<const uint8_t*>(foodFile.data()) +
                      size_t(n - 1) * kFoodRecordLength;
  return DecodeFoodRecord(std::span<const uint8_t, kFoodRecordLength>(bytes, kFoodRecordLength));
}

int FoodDatabase::CategoryOf(long n) const {
  for (int c = 1; c <= kCategoryCount; ++c)
    if (n >= bounds.Begin(c) && n < bounds.End(c)) return c;
  return 0;
}

FoodDatabase LoadFoodDatabase(const std::filesystem::path& folder, bool withPortions) {
  FoodDatabase db;
  db.bounds = LoadCategoryBounds(folder);
  // Opened with the screens' checks (throws MissingFile), then read up to the database's end.
  std::optional<std::string> run =
      FoodFile::Open(folder, db.bounds).ReadRun(1, db.bounds.End(kSupplementaryCategory));
  if (!run) throw MissingFile{kFoodFileName, FileTrouble::Unreadable};
  db.foodFile = std::move(*run);
  // The shipped file is about 320 KB; a far larger one is not ours and is left unread.
  if (withPortions && !ReadWholeFile(folder / kPortionFileName, db.portionFile, 8 << 20))
    db.portionFile.clear();
  return db;
}

}  // namespace fl
