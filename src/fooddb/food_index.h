#pragma once
// FL.HDR, the index of the food database: 52-byte records of twenty-six signed 16-bit
// little-endian values, record n at byte (n - 1) × 52, no header.
//
//   record 1         values 1..22: the first FLFOOD.DAT record of categories 1..22;
//                    value 23: the record just after the last food of category 22 (where a new
//                    food of the user's is appended); values 24..26: written as 0, never read.
//   record c + 1     (c = 1..21) the LetterIndex of category c: value i (A = 1 .. Z = 26) is the
//                    record at which the foods of category c beginning with letter i start.
//
// Category c is records CategoryBounds[c] .. CategoryBounds[c + 1] - 1; empty when the two are
// equal. Record 23 (category 22) is never read or written: the user's foods have no letter index.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fl {

inline constexpr char kFoodIndexFileName[] = "FL.HDR";
inline constexpr size_t kFoodIndexRecordLength = 52;
inline constexpr int kCategoryCount = 22;
inline constexpr int kSupplementaryCategory = 22;

// What is wrong with a food file the program cannot do without.
enum class FileTrouble {
  Missing,     // there is no such file
  Damaged,     // it is there, but shorter than the index says, or the index is out of order
  Unreadable,  // it is there, but cannot be read (not a plain file, no permission, I/O error)
};

// A food file that cannot be opened or read: the program shows the missing-file screen naming it
// and saying what is wrong, and ends. Thrown from wherever the file is needed and caught by the
// screen loop, so every file closes through its owner on the way out.
struct MissingFile {
  std::string name;  // "FL.HDR" or "FLFOOD.DAT"
  FileTrouble trouble = FileTrouble::Missing;
};

// The trouble a failed open or read stands for (IoStatus::error: ENOENT, or anything else).
FileTrouble TroubleOf(int error);

// 26 values; index 1..26 (index 0 unused), as the file numbers them.
using FoodIndexRecord = std::array<int16_t, 27>;

// Entries 1..23 (index 0 unused).
struct CategoryBounds {
  std::array<long, 24> first{};
  // The user's foods as last shown or written with these bounds (UserFoodsFingerprint; 0 when
  // not taken), so that a writer can tell a change by another copy that left the bounds alone.
  uint64_t userFoodsSeen = 0;
  long Begin(int category) const { return first[category]; }
  long End(int category) const { return first[category + 1]; }  // one past the last food
  long Count(int category) const { return End(category) - Begin(category); }
};

// Reads record n of FL.HDR in `folder`; throws MissingFile{"FL.HDR"} when the file is missing,
// unreadable or too short (damaged).
FoodIndexRecord ReadFoodIndexRecord(const std::filesystem::path& folder, int n);

// True when the categories are runs that follow each other from record 1 on: entry 1 at least 1,
// and no entry below the one before it (equal entries are an empty category).
bool BoundsInOrder(const CategoryBounds& bounds);

// Record 1 into CategoryBounds. Throws MissingFile{"FL.HDR"} as above, and for bounds that are
// not in order (a damaged index).
CategoryBounds LoadCategoryBounds(const std::filesystem::path& folder);

// Value i (1..26) of record 1, from FL.HDR's bytes (at least one record).
long IndexValue(std::string_view index, int i);

// Record 1 of FL.HDR's bytes rewritten from the bounds: entries 1..23, then three zeros; the
// letter index records behind it stay as they are.
void PutCategoryBounds(std::string& index, const CategoryBounds& bounds);

}  // namespace fl
