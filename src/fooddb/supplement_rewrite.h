#pragma once
// Rewriting the user's foods, category 22, the last run of records of FLFOOD.DAT.
//
// One operation changes three files, and a crash, a full disk or a read-only folder at any
// instant leaves the database whole, with either the old or the new category:
//   1. FLUSER.DAT, the work file, is replaced whole: records 1..n the category as it now stands,
//      whatever it held behind them kept.
//   2. The new FLFOOD.DAT (categories 1..21 byte for byte, the new run, then whatever the old file
//      held behind the new run: after a deletion the former last record stays behind the new end)
//      is written whole to FLFOOD.DAT.tmp and FL.HDR (record 1 changed, records 2..22 as they
//      were) to FL.HDR.tmp; both are flushed.
//   3. FLFOOD.DAT.tmp is renamed over FLFOOD.DAT: the change is made. Then FL.HDR.tmp over FL.HDR.
// A crash between the two renames leaves FL.HDR.tmp whole beside the new FLFOOD.DAT; start-up
// finishes the change (supplement_repair.h). Before step 3 nothing of the database has changed.
//
// APPEND writes only what it adds, when FLUSER.DAT holds the category as it stands:
//   1. the new food as record e of FLFOOD.DAT, in place, flushed: from e on, records are no part
//      of the database (a DELETE leaves one there), so nothing of the database changes;
//   2. the new food as record n + 1 of FLUSER.DAT, in place (not flushed: see the repair);
//   3. FL.HDR with value 23 raised to e + 1, staged as FL.HDR.tmp and renamed over FL.HDR: the
//      change is made. A crash before the rename leaves FL.HDR.tmp, which the start-up repair
//      takes when FLFOOD.DAT and FLUSER.DAT hold the new run, as after the steps above.
// Steps told to the hook: "FLFOOD.DAT", "FLUSER.DAT", "FL.HDR.tmp", "FL.HDR".
//
// Two copies of the program: the whole rewrite runs under the folder's lock (folder_lock.h).
// Under it, a change another copy left half made is finished first, then FL.HDR is read again:
// when its bounds are no longer those the caller's screen was built on, or the user's foods no
// longer those it showed (CategoryBounds::userFoodsSeen, when taken), another copy changed them
// meanwhile, and nothing is written (RewriteOutcome::stale).
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "fooddb/food_index.h"
#include "fooddb/food_record.h"
#include "storage/io_status.h"

namespace fl {

enum class SupplementOperation { Append, Insert, Change, Delete };

// A fingerprint of the user's foods (the run of records of category 22), never 0.
uint64_t UserFoodsFingerprint(std::string_view run);

// The three files of the database as bytes.
struct FoodDatabaseImage {
  std::string food;   // FLFOOD.DAT
  std::string index;  // FL.HDR
  std::string user;   // FLUSER.DAT (empty when it does not exist)
};

// The user's category after the operation, as whole records: APPEND adds the foods at the end,
// INSERT before record `chosen`, CHANGE replaces record `chosen` (with the one food given),
// DELETE removes it. The screens give one food; an import appends many in one operation.
std::string RewrittenRun(std::string_view oldRun, long firstRecord, SupplementOperation op,
                         long chosen, std::span<const FoodRecord> edits);

// All three files after the operation (see the steps above); `bounds` are those before it.
FoodDatabaseImage RewrittenDatabase(const FoodDatabaseImage& old, const CategoryBounds& bounds,
                                    SupplementOperation op, long chosen,
                                    std::span<const FoodRecord> edits);

// How many foods the user's category can still take: value 23 of FL.HDR, the record after the
// last food, is a signed 16-bit number.
long SupplementaryRoom(const CategoryBounds& bounds);

// Whether FLUSER.DAT can serve the rewrite: missing (made anew), or a plain file that can be read
// and holds no more than 32,767 records. Checked before the user types a food, so that the food
// is not typed in vain.
IoStatus CheckUserFoodFile(const std::filesystem::path& folder);

// Called before each step that changes a file ("FLUSER.DAT", "FLFOOD.DAT.tmp", "FL.HDR.tmp",
// "FLFOOD.DAT", "FL.HDR"): lets a test stop the program there as a crash would.
using RewriteStepHook = std::function<void(std::string_view step)>;

struct RewriteOutcome {
  bool ok = true;
  // On failure: the file that could not be read or written and why, for the one message shown.
  std::string message;
  // True when FLFOOD.DAT was replaced although FL.HDR could not be: the change stands and the
  // next start-up finishes FL.HDR.
  bool madeAnyway = false;
  // True when another copy of the program changed the user's foods since `bounds` were read:
  // nothing was written, and `bounds` now hold FL.HDR's.
  bool stale = false;
};

inline constexpr char kChangedByAnotherCopy[] =
    "the food database was changed by another copy of the program";

// Takes the folder's lock (a failure to get it in time is a failure with its message), reads the
// three files, refuses a stale view (see above), writes the new ones as above and, once
// FLFOOD.DAT is replaced, sets `bounds` entry 23 to the new end. On a failure before that,
// FLFOOD.DAT, FL.HDR and `bounds` are exactly as they were. Throws MissingFile when FLFOOD.DAT or
// FL.HDR is missing or shorter than `bounds` say: nothing is ever created empty.
RewriteOutcome RewriteSupplementary(const std::filesystem::path& folder, CategoryBounds& bounds,
                                    SupplementOperation op, long chosen,
                                    std::span<const FoodRecord> edits,
                                    const RewriteStepHook& beforeStep = {});
inline RewriteOutcome RewriteSupplementary(const std::filesystem::path& folder,
                                           CategoryBounds& bounds, SupplementOperation op,
                                           long chosen, const FoodRecord& edit,
                                           const RewriteStepHook& beforeStep = {}) {
  return RewriteSupplementary(folder, bounds, op, chosen, std::span(&edit, 1), beforeStep);
}

}  // namespace fl
