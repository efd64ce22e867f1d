#pragma once
// The importer's work between reading the source and writing the files: each source food gets
// its category, its short description and its values in stored units. No two foods of the
// database read the same: each food gets the best of its texts that no other has taken, and a
// food is left out only when every text it has is taken by a food of the very same values (a
// true duplicate); the rest is sorted and laid out.
//
// Values: per 100 g, rounded to the stored unit (kcal; 0.1 g; mg; IU; 0.01 mg; 0.1 mg) with
// halves to even; a missing value is 0; a value beyond its field (16 bits, 32 for vitamin A) is
// clamped and listed in the report. The same input gives the same bytes.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fooddb/food_database_files.h"
#include "fooddb/food_facts.h"
#include "fooddb/sr24_xml_source.h"

namespace fl::import {

struct ImportedFood {
  int category = 0;
  const SourceFood* source = nullptr;
  std::vector<FactKind> facts;          // what the long description says that changes values
  std::vector<FactKind> telling;        // those of `facts` a food of its group lacks
  std::vector<std::string> kept;        // its parts that change values as a fact does (FRIES)
  std::vector<std::string> candidates;  // its short descriptions, best first
  size_t choice = 0;                    // the one it got
  FoodRecord record;
};

struct Clamp {
  std::string id, description;  // the source's
  int nutrient = 0;             // row of the nutrient table
  std::string sourceAmount;
  int64_t stored = 0;  // after clamping
};

struct ImportResult {
  FoodsByCategory foods;                                           // sorted, category 22 empty
  std::vector<ImportedFood> kept;                                  // in file order
  std::vector<std::pair<const SourceFood*, std::string>> dropped;  // with the reason
  std::vector<Clamp> clamps;
  std::vector<std::string_view> unwrittenMakers;       // makers' names no description writes
  std::array<size_t, kNutrientRows + 1> missing{};     // values absent from the source, by row
  std::array<size_t, kNutrientRows + 1> unreadable{};  // not a number: stored 0
};

// `source` must outlive the result (it is referred to, not copied).
ImportResult ImportFoods(const SourceRead& source);

// The plain-text report: counts per category, dropped foods and why, clamped values, the facts
// that descriptions leave out, the notes of the reader and, by SR24 number, every food with its
// category, its description and its source's description, for reviewing a change with a diff.
std::string ImportReport(const SourceRead& source, const ImportResult& result,
                         const std::string& sourceName);

// Writes FLFOOD.DAT, FL.HDR and fooddb-report.txt into `folder`, each atomically.
IoStatus WriteImport(const std::filesystem::path& folder, const SourceRead& source,
                     const ImportResult& result, const std::string& sourceName);

}  // namespace fl::import
