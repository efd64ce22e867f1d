#pragma once
// The user's own foods brought in from a CSV file (RFC 4180, textformat/csv_reader.h), many at
// once, as if each had been typed into the entry form and appended.
//
// The first row names the columns, in any order and letter case:
//   description        1 to 31 characters the entry form takes (codes 20 to 126)
//   serving_oz or      the serving the values are given for: 0.1 to 32 ounces, or the same in
//   serving_g          grams (3.5 ounces are 100 g; a gram is 0.035 ounce, as the measures have it)
//   calories_kcal .. phosphorus_mg   the 16 values for that serving (food_table.h's names)
//   record, category   optional and not read: a file written by `export foods` reads back
// Each further row is one food. A value is a decimal number ("12", "0.5", ".5"; an empty field is
// 0, as Enter leaves it on the form; calories a whole number) from 0 to the form's limit for the
// serving (FormLimit), turned into the stored per-100-gram integer by the form's own conversion
// (StoredFromScaled), v × scale formed from the decimal as written. So a file written by
// `export foods --own` (serving_g 100) adds the very records it was written from.
//
// All or nothing: every row is checked before anything is written, and one bad row (a missing
// or extra field, text in a number, a value out of range, a description too long or empty, more
// foods than the category can take) adds nothing. Each fault is reported with its line.
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "fooddb/food_index.h"
#include "fooddb/food_record.h"
#include "fooddb/supplement_rewrite.h"
#include "textformat/csv_reader.h"

namespace fl {

struct ImportProblem {
  long line = 0;  // 0: the file as a whole
  std::string reason;
  bool operator==(const ImportProblem&) const = default;
};

struct ImportedFoods {
  std::vector<FoodRecord> foods;
  std::vector<ImportProblem> problems;  // at most kMostImportProblems, in line order
  long moreProblems = 0;                // faults found beyond those
  bool ok() const { return problems.empty(); }
};

inline constexpr size_t kMostImportProblems = 100;

// Reads and checks a whole file: `room` is how many foods the category can still take. A file
// that cannot be opened, or that is not a regular file (a FIFO, a folder), is one problem.
ImportedFoods ReadFoodsCsv(const std::filesystem::path& file, long room);
// The same for text already in memory.
ImportedFoods ParseFoodsCsv(std::string_view text, long room);

// Appends the foods to the user's category in one staged rewrite, the one APPEND uses.
RewriteOutcome AddOwnFoods(const std::filesystem::path& folder, CategoryBounds& bounds,
                           std::span<const FoodRecord> foods,
                           const RewriteStepHook& beforeStep = {});

// The whole import of a file into the database in `folder`: read and checked, then (unless
// `dryRun`, or a row is bad) appended. A missing or damaged food file is a problem of line 0.
struct FoodImport {
  ImportedFoods read;
  long firstRecord = 0;  // the record the first food takes (or would take)
  bool attempted = false;
  RewriteOutcome write;  // when attempted
};
FoodImport ImportFoodsCsv(const std::filesystem::path& folder, const std::filesystem::path& file,
                          bool dryRun, const RewriteStepHook& beforeStep = {});

}  // namespace fl
