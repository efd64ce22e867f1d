#pragma once
// A saved meal menu as a table for other programs (CSV or JSON, textformat/data_table.h), with
// the figures the planning screen shows for it: the file is read and the meal rebuilt from the
// food file by the same functions (ReadMenuFile, RecomputeMeal, ComputeItemComposition).
//
//   record, description, ounces, grams, calories_kcal .. phosphorus_mg (food_table.h's names)
//
// One row per item: its FLFOOD.DAT record, description, amount in ounces (as the menu file
// holds it) and in grams (3.5 ounces are 100 g; one decimal), and its 16 values for that amount
// with the composition panel's masks. Then the row "TOTAL" with the meal's totals, and the row
// "% RDA" with the meal's nine %RDA values (the other columns empty).
#include <filesystem>
#include <string>
#include <string_view>

#include "storage/io_status.h"
#include "textformat/data_table.h"

namespace fl {

// The menu file of a name given with or without ".MNU" (in any letter case; the file's is
// capitals, as the program writes it), within `folder`;
// empty for a name that is empty or names another folder.
std::filesystem::path MenuFileNamed(const std::filesystem::path& folder, std::string_view name);

IoStatus MenuTable(const std::filesystem::path& folder, std::string_view name, DataTable& out);

}  // namespace fl
