#pragma once
// What find, show and meal print of a food: its text line and JSON object, the composition as the
// acceptance and planning screens write it, and the one message for a food database that cannot
// be read.
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "cli/command_run.h"
#include "fooddb/food_database.h"
#include "meals/composition.h"

namespace fl {

// "FLFOOD.DAT in FOLDER is missing or damaged" on standard error; the status to return.
int ReportMissingFile(const CommandContext& c, const std::string& name);

// Words [from, to) joined by single blanks, as the shell split them.
std::string Joined(const std::vector<std::string>& words, size_t from = 0,
                   size_t to = std::numeric_limits<size_t>::max());

// The description without its trailing blanks.
std::string FoodName(const FoodRecord& food);

// {"record", "category", "description", "kcal_per_100g"}.
nlohmann::ordered_json FoodJson(const FoodDatabase& db, long record);

// The 16 nutrients, one a line: label (31 characters), amount, %RDA, as the composition panel
// writes them.
void WriteCompositionText(std::ostream& out, const Composition& shown);

// [{"nutrient", "unit", "amount", "rda_percent"}]: amounts rounded as the panel shows them.
nlohmann::ordered_json CompositionJson(const Composition& shown);

// A single-precision figure as the shortest decimal that reads back as it, for JSON: 3.3 typed
// is 3.3, not the 3.299999952316284 that the float widened to double would print.
double JsonDecimal(float value);

// Ounces in grams, as 3.5 ounces stand for 100 grams.
double OuncesToGrams(float ounces);

}  // namespace fl
