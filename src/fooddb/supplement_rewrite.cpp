#include "fooddb/supplement_rewrite.h"

#include <algorithm>
#include <system_error>

#include "storage/atomic_file.h"

namespace fl {
namespace {

constexpr size_t kRecord = kFoodRecordLength;
// Value 23 of FL.HDR record 1 is a signed 16-bit record number.
constexpr long kLastRecordNumber = 32767;

size_t Offset(long record) {
  return size_t(record - 1) * kRecord;
}

// FLFOOD.DAT and FL.HDR are read whole; a file that is missing, not a plain file or shorter
// than the bounds say is the missing-file exit.
std::string ReadDatabaseFile(const std::filesystem::path& file, const char* name, size_t least,
                             size_t unit) {
  std::string bytes;
  if (!ReadWholeFile(file, bytes) || bytes.size() < least || bytes.size() % unit != 0)
    throw MissingFile{name};
  return bytes;
}

// FLUSER.DAT is only a work file: missing, it is made anew.
IoStatus ReadWorkFile(const std::filesystem::path& file, std::string& bytes) {
  bytes.clear();
  std::error_code ec;
  auto status = std::filesystem::symlink_status(file, ec);
  if (status.type() == std::filesystem::file_type::not_found) return IoStatus::Ok();
  if (!std::filesystem::is_regular_file(file, ec))
    return IoStatus::Fail("cannot read " + file.filename().string() + ": not a plain file");
  return ReadWholeFile(file, bytes);
}

RewriteOutcome Failed(const IoStatus& st, bool madeAnyway = false) {
  return {false, st.message, madeAnyway};
}

}  // namespace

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

RewriteOutcome RewriteSupplementary(const std::filesystem::path& folder, CategoryBounds& bounds,
                                    SupplementOperation op, long chosen,
                                    std::span<const FoodRecord> edits,
                                    const RewriteStepHook& beforeStep) {
  const long s = bounds.Begin(kSupplementaryCategory);
  const long e = bounds.End(kSupplementaryCategory);
  if (s < 1 || e < s) throw MissingFile{kFoodIndexFileName};
  const auto foodFile = folder / kFoodFileName;
  const auto indexFile = folder / kFoodIndexFileName;
  const auto userFile = folder / kUserFoodFileName;

  FoodDatabaseImage old;
  old.index = ReadDatabaseFile(indexFile, kFoodIndexFileName, kFoodIndexRecordLength, 1);
  old.food = ReadDatabaseFile(foodFile, kFoodFileName, Offset(e), kRecord);
  if (IoStatus st = ReadWorkFile(userFile, old.user); !st) return Failed(st);
  const bool grows = op == SupplementOperation::Append || op == SupplementOperation::Insert;
  if (grows && long(edits.size()) > SupplementaryRoom(bounds))
    return Failed(IoStatus::Fail("cannot write FLFOOD.DAT: it holds as many foods as it can"));

  const FoodDatabaseImage now = RewrittenDatabase(old, bounds, op, chosen, edits);
  auto step = [&](std::string_view name) {
    if (beforeStep) beforeStep(name);
  };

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

  step(kFoodIndexFileName);
  if (IoStatus st = CommitStagedFile(indexFile); !st) return Failed(st, true);
  // The new FLFOOD.DAT is in place, but the folder could not confirm its rename.
  if (!committed) return Failed(committed, true);
  return {};
}

}  // namespace fl
