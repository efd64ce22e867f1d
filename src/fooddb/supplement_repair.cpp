#include "fooddb/supplement_repair.h"

#include <unistd.h>

#include "console/menus.h"
#include "fooddb/food_index.h"
#include "fooddb/food_record.h"
#include "fooddb/supplement_rewrite.h"
#include "storage/atomic_file.h"

namespace fl {
namespace {

namespace fs = std::filesystem;

// A temporary file is ours only when it is a plain file itself, not a link.
bool IsPlainFile(const fs::path& file) {
  std::error_code ec;
  return fs::symlink_status(file, ec).type() == fs::file_type::regular;
}

// A data file may be a link to a plain file (the shipped files linked into a folder): the
// writers replace it at the link's target, beside which its temporary file then lies.
bool IsDataFile(const fs::path& file) {
  std::error_code ec;
  return fs::status(file, ec).type() == fs::file_type::regular;
}

// Only plain files are removed: a directory of that name is not ours to delete.
void RemoveLeftover(const fs::path& file) {
  if (IsPlainFile(file)) ::unlink(file.c_str());
}

bool ReadData(const fs::path& file, std::string& bytes) {
  return IsDataFile(file) && ReadWholeFile(file, bytes);
}

bool ReadPlain(const fs::path& file, std::string& bytes) {
  return IsPlainFile(file) && ReadWholeFile(file, bytes);
}

// FL.HDR.tmp finishes a change when it is FL.HDR with only value 23 moved (down by one for a
// DELETE, up by one for a food added on the screen, up by many for an import), and FLFOOD.DAT
// and FLUSER.DAT already hold the category it describes.
bool FinishesChange(const fs::path& folder) {
  std::string index, staged, food, user;
  if (!ReadData(folder / kFoodIndexFileName, index) ||
      !ReadPlain(TemporaryFileFor(folder / kFoodIndexFileName), staged) ||
      !ReadData(folder / kFoodFileName, food) || !ReadData(folder / kUserFoodFileName, user))
    return false;
  const size_t bounds23 = size_t(kCategoryCount) * 2;  // byte of value 23
  if (index.size() < kFoodIndexRecordLength || staged.size() != index.size() ||
      staged.compare(0, bounds23, index, 0, bounds23) != 0 ||
      staged.compare(kFoodIndexRecordLength, std::string::npos, index, kFoodIndexRecordLength) != 0)
    return false;
  for (int i = 24; i <= 26; ++i)
    if (IndexValue(staged, i) != 0) return false;

  const long s = IndexValue(staged, kSupplementaryCategory);
  const long oldEnd = IndexValue(index, kCategoryCount + 1);
  const long newEnd = IndexValue(staged, kCategoryCount + 1);
  if (newEnd == oldEnd || newEnd < oldEnd - 1 || s < 1 || newEnd < s) return false;
  const size_t runStart = size_t(s - 1) * kFoodRecordLength;
  const size_t runLength = size_t(newEnd - s) * kFoodRecordLength;
  return food.size() >= runStart + runLength && user.size() >= runLength &&
         food.compare(runStart, runLength, user, 0, runLength) == 0;
}

}  // namespace

RepairResult RepairFoodDatabase(const fs::path& folder) {
  FolderLock lock(folder);
  if (!lock) return RepairResult::Sound;
  return RepairFoodDatabaseLocked(folder, lock);
}

RepairResult RepairFoodDatabaseLocked(const fs::path& folder, const FolderLock&) {
  const fs::path food = folder / kFoodFileName;
  const fs::path index = folder / kFoodIndexFileName;
  RemoveLeftover(TemporaryFileFor(folder / kUserFoodFileName));
  if (!IsDataFile(food) || !IsDataFile(index)) return RepairResult::Sound;
  if (IsPlainFile(TemporaryFileFor(food))) {
    // The change was never made. FL.HDR.tmp goes first: alone, it would mean the opposite.
    RemoveLeftover(TemporaryFileFor(index));
    RemoveLeftover(TemporaryFileFor(food));
    return RepairResult::Sound;
  }
  if (!IsPlainFile(TemporaryFileFor(index))) return RepairResult::Sound;
  if (!FinishesChange(folder)) {
    RemoveLeftover(TemporaryFileFor(index));
    return RepairResult::Sound;
  }
  return CommitStagedFile(index) ? RepairResult::Repaired : RepairResult::NotRepaired;
}

void ShowRepairNotice(Console& con, RepairResult result) {
  if (result == RepairResult::Sound) return;
  con.Normal();
  con.ClearScreen();
  if (result == RepairResult::Repaired) {
    con.WriteAt(8, 20, "THE FOOD DATABASE WAS REPAIRED:");
    con.WriteAt(10, 20, "THE LAST CHANGE OF YOUR OWN FOODS IS COMPLETE.");
  } else {
    con.WriteAt(8, 20, "THE FOOD DATABASE COULD NOT BE REPAIRED:");
    con.WriteAt(10, 20, "FL.HDR CANNOT BE WRITTEN IN THIS FOLDER.");
  }
  con.WriteAt(12, 20, "PRESS ENTER TO CONTINUE.");
  con.PlaceCursor(12, 45, true);
  WaitForEnter(con);
}

}  // namespace fl
