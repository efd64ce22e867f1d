#include "fooddb/supplement_rewrite.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "fooddb/supplement_repair.h"
#include "storage/atomic_file.h"
#include "storage/folder_lock.h"
#include "storage/open_file.h"
#include "storage/record_file.h"

namespace fl {
namespace {

constexpr size_t kRecord = kFoodRecordLength;
// Value 23 of FL.HDR record 1 is a signed 16-bit record number.
constexpr long kLastRecordNumber = 32767;

size_t Offset(long record) {
  return size_t(record - 1) * kRecord;
}

// FLFOOD.DAT and FL.HDR are read whole; a file that is missing, unreadable or shorter than the
// bounds say (damaged) is the missing-file exit. Bytes behind the database are kept as they are.
std::string ReadDatabaseFile(const std::filesystem::path& file, const char* name, size_t least) {
  std::string bytes;
  if (IoStatus st = ReadWholeFile(file, bytes); !st) throw MissingFile{name, TroubleOf(st.error)};
  if (bytes.size() < least) throw MissingFile{name, FileTrouble::Damaged};
  return bytes;
}

// FLUSER.DAT is only a work file: missing, it is made anew. It never holds more records than
// value 23 can count, so a larger one is not read (a huge file would freeze the screen).
IoStatus ReadWorkFile(const std::filesystem::path& file, std::string& bytes) {
  IoStatus st = ReadWholeFile(file, bytes, size_t(kLastRecordNumber) * kRecord);
  if (st) return st;
  bytes.clear();
  const std::string cannot = "cannot use " + file.filename().string();
  if (st.error == ENOENT) return IoStatus::Ok();
  if (st.error == kFileTooLarge) return IoStatus::Fail(cannot + ": it is far too large", st.error);
  if (st.error == kNotRegularFile)
    return IoStatus::Fail(cannot + ": it is not a plain file", st.error);
  return st;
}

RewriteOutcome Failed(const IoStatus& st, bool madeAnyway = false) {
  return {false, st.message, madeAnyway};
}

std::string_view UserRun(const FoodDatabaseImage& db, const CategoryBounds& bounds) {
  const size_t s = Offset(bounds.Begin(kSupplementaryCategory));
  return std::string_view(db.food).substr(s, Offset(bounds.End(kSupplementaryCategory)) - s);
}

// The bounds FL.HDR's bytes hold; a damaged index is the missing-file exit.
CategoryBounds BoundsIn(const std::string& index) {
  CategoryBounds now;
  for (int i = 1; i <= kCategoryCount + 1; ++i) now.first[size_t(i)] = IndexValue(index, i);
  if (!BoundsInOrder(now)) throw MissingFile{kFoodIndexFileName, FileTrouble::Damaged};
  return now;
}

}  // namespace

uint64_t UserFoodsFingerprint(std::string_view run) {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (char c : run) hash = (hash ^ uint8_t(c)) * 1099511628211ull;
  return hash == 0 ? 1 : hash;
}

std::string RewrittenRun(std::string_view oldRun, long firstRecord, SupplementOperation op,
                         long chosen, std::span<const FoodRecord> edits) {
  std::string editBytes;
  editBytes.reserve(edits.size() * kRecord);
  for (const FoodRecord& edit : edits) {
    const auto encoded = EncodeFoodRecord(edit);
    editBytes.append(reinterpret_cast<const char*>(encoded.data()), kRecord);
  }
  if (op == SupplementOperation::Change) editBytes.resize(std::min(editBytes.size(), kRecord));
  std::string run;
  run.reserve(oldRun.size() + editBytes.size());
  const long count = long(oldRun.size() / kRecord);
  for (long i = 0; i < count; ++i) {
    const bool picked = firstRecord + i == chosen;
    if (picked && op == SupplementOperation::Delete) continue;
    if (picked && op == SupplementOperation::Insert) run += editBytes;
    run += picked && op == SupplementOperation::Change
               ? editBytes
               : oldRun.substr(size_t(i) * kRecord, kRecord);
  }
  if (op == SupplementOperation::Append) run += editBytes;
  return run;
}

FoodDatabaseImage RewrittenDatabase(const FoodDatabaseImage& old, const CategoryBounds& bounds,
                                    SupplementOperation op, long chosen,
                                    std::span<const FoodRecord> edits) {
  const long s = bounds.Begin(kSupplementaryCategory);
  const long e = bounds.End(kSupplementaryCategory);
  const std::string run = RewrittenRun(
      std::string_view(old.food).substr(Offset(s), Offset(e) - Offset(s)), s, op, chosen, edits);

  // Whatever lay behind the new run stays: the former last record after a deletion.
  FoodDatabaseImage now;
  now.food.reserve(std::max(old.food.size(), Offset(s) + run.size()));
  now.food.append(old.food, 0, Offset(s));
  now.food += run;
  if (old.food.size() > now.food.size()) now.food.append(old.food, now.food.size());

  now.user = run;
  if (old.user.size() > run.size()) now.user.append(old.user, run.size());

  CategoryBounds after = bounds;
  after.first[kCategoryCount + 1] = s + long(run.size() / kRecord);
  now.index = old.index;
  PutCategoryBounds(now.index, after);
  return now;
}

long SupplementaryRoom(const CategoryBounds& bounds) {
  return std::max(kLastRecordNumber - bounds.End(kSupplementaryCategory), 0L);
}

namespace {

// True when the staged file is there with all its bytes (the file is made afresh, so its size
// tells). Asked of the file's status, which still answers when reads and writes fail.
bool StagedWhole(const std::filesystem::path& file, size_t size) {
  std::error_code ec;
  const auto tmp = TemporaryFileFor(file);
  return std::filesystem::is_regular_file(std::filesystem::symlink_status(tmp, ec)) &&
         std::filesystem::file_size(tmp, ec) == size && !ec;
}

// APPEND writes only what it adds (see the header): the new food as record e of FLFOOD.DAT and
// as the record after the run in FLUSER.DAT, then FL.HDR with value 23 raised, which commits it.
RewriteOutcome AppendInPlace(const std::filesystem::path& folder, CategoryBounds& bounds,
                             const FoodDatabaseImage& old, const FoodRecord& edit,
                             const std::function<void(std::string_view)>& step) {
  const long s = bounds.Begin(kSupplementaryCategory);
  const long e = bounds.End(kSupplementaryCategory);
  const auto record = EncodeFoodRecord(edit);
  const auto foodFile = folder / kFoodFileName;
  const auto indexFile = folder / kFoodIndexFileName;

  step(kFoodFileName);
  if (IoStatus st = WriteRecord(foodFile, kRecord, e, record); !st) return Failed(st);
  // Only the start-up repair reads FLUSER.DAT after a crash, to confirm the change; if a power
  // cut loses this write, the repair leaves the database old, which is whole too.
  step(kUserFoodFileName);
  if (IoStatus st = WriteRecord(folder / kUserFoodFileName, kRecord, e - s + 1, record, false); !st)
    return Failed(st);
  CategoryBounds after = bounds;
  after.first[kCategoryCount + 1] = e + 1;
  std::string index = old.index;
  PutCategoryBounds(index, after);
  std::string run(UserRun(old, bounds));
  run.append(record.begin(), record.end());
  auto made = [&] {
    bounds = after;
    bounds.userFoodsSeen = UserFoodsFingerprint(run);
  };
  // A whole FL.HDR.tmp that could not be removed after a failure is taken by the next start-up
  // repair, since FLFOOD.DAT and FLUSER.DAT already hold the new food: the change stands.
  auto failed = [&](const IoStatus& st) {
    DiscardStagedFile(indexFile);
    if (!StagedWhole(indexFile, index.size())) return Failed(st);
    made();
    return Failed(st, true);
  };
  step("FL.HDR.tmp");
  if (IoStatus st = StageFile(indexFile, index); !st) return failed(st);
  step(kFoodIndexFileName);
  const IoStatus committed = CommitStagedFile(indexFile);
  if (!committed && !committed.replaced) return failed(committed);
  made();
  if (!committed) return Failed(committed, true);  // made, but the folder did not confirm it
  return {};
}

}  // namespace

IoStatus CheckUserFoodFile(const std::filesystem::path& folder) {
  std::string bytes;
  return ReadWorkFile(folder / kUserFoodFileName, bytes);
}

RewriteOutcome RewriteSupplementary(const std::filesystem::path& folder, CategoryBounds& bounds,
                                    SupplementOperation op, long chosen,
                                    std::span<const FoodRecord> edits,
                                    const RewriteStepHook& beforeStep) {
  const long s = bounds.Begin(kSupplementaryCategory);
  const long e = bounds.End(kSupplementaryCategory);
  if (s < 1 || e < s) throw MissingFile{kFoodIndexFileName, FileTrouble::Damaged};
  const auto foodFile = folder / kFoodFileName;
  const auto indexFile = folder / kFoodIndexFileName;
  const auto userFile = folder / kUserFoodFileName;

  // Everything from here to the last rename is done by one copy of the program at a time.
  FolderLock lock(folder);
  if (!lock) return Failed(lock.status());
  // A change another copy was stopped in the middle of is finished before anything is judged.
  if (RepairFoodDatabaseLocked(folder, lock) == RepairResult::NotRepaired)
    return Failed(IoStatus::Fail("cannot replace FL.HDR"));

  FoodDatabaseImage old;
  old.index = ReadDatabaseFile(indexFile, kFoodIndexFileName, kFoodIndexRecordLength);
  const CategoryBounds current = BoundsIn(old.index);
  old.food = ReadDatabaseFile(foodFile, kFoodFileName, Offset(current.End(kSupplementaryCategory)));
  const uint64_t shown = UserFoodsFingerprint(UserRun(old, current));
  if (current.first != bounds.first ||
      (bounds.userFoodsSeen != 0 && bounds.userFoodsSeen != shown)) {
    bounds = current;
    bounds.userFoodsSeen = shown;
    return {false, kChangedByAnotherCopy, false, true};
  }
  if (IoStatus st = ReadWorkFile(userFile, old.user); !st) return Failed(st);
  const bool grows = op == SupplementOperation::Append || op == SupplementOperation::Insert;
  // The new end must itself fit in value 23: the last food can be record 32,766.
  if (grows && long(edits.size()) > SupplementaryRoom(bounds))
    return Failed(IoStatus::Fail("cannot write FLFOOD.DAT: it holds as many foods as it can"));

  auto step = [&](std::string_view name) {
    if (beforeStep) beforeStep(name);
  };
  // FLUSER.DAT must already hold the run for the new food to follow it there.
  const std::string_view run = UserRun(old, bounds);
  // Many foods at once (an import) are one staged rewrite rather than one record write each.
  if (op == SupplementOperation::Append && edits.size() == 1 &&
      std::string_view(old.user).substr(0, run.size()) == run)
    return AppendInPlace(folder, bounds, old, edits.front(), step);

  const FoodDatabaseImage now = RewrittenDatabase(old, bounds, op, chosen, edits);

  step(kUserFoodFileName);
  if (IoStatus st = ReplaceFile(userFile, now.user); !st) return Failed(st);
  step("FLFOOD.DAT.tmp");
  if (IoStatus st = StageFile(foodFile, now.food); !st) return Failed(st);
  step("FL.HDR.tmp");
  if (IoStatus st = StageFile(indexFile, now.index); !st) {
    DiscardStagedFile(foodFile);
    return Failed(st);
  }
  // Both staged names are durable before the change is made.
  if (IoStatus st = SyncFolder(foodFile); !st) {
    DiscardStagedFile(indexFile);
    DiscardStagedFile(foodFile);
    return Failed(st);
  }

  step(kFoodFileName);
  const IoStatus committed = CommitStagedFile(foodFile);
  if (!committed && !committed.replaced) {
    DiscardStagedFile(indexFile);  // first: FL.HDR.tmp alone would mean FLFOOD.DAT is new
    DiscardStagedFile(foodFile);
    return Failed(committed);
  }
  bounds.first[kCategoryCount + 1] = IndexValue(now.index, kCategoryCount + 1);
  bounds.userFoodsSeen = UserFoodsFingerprint(UserRun(now, bounds));

  step(kFoodIndexFileName);
  if (IoStatus st = CommitStagedFile(indexFile); !st) return Failed(st, true);
  // The new FLFOOD.DAT is in place, but the folder could not confirm its rename.
  if (!committed) return Failed(committed, true);
  return {};
}

}  // namespace fl
