#pragma once
// Reads the same data in the layout in which USDA distributes it today, FoodData Central's
// "SR Legacy" CSV download: four comma-separated files with a header line, fields in double
// quotes where needed ("" for a quote inside), read by the program's CSV reader
// (textformat/csv_reader.h).
//
//   food.csv            fdc_id, data_type, description, food_category_id, ...
//   food_category.csv   id, code ("1300" for beef: the food group, the NDB series 13), description
//   nutrient.csv        id, name, unit_name, nutrient_nbr (208 energy, 203 protein ...), ...
//   food_nutrient.csv   id, fdc_id, nutrient_id, amount, ...
//
// Columns are found by their header names. Foods of another data type than sr_legacy_food (a full
// download mixes them) are skipped.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fooddb/sr24_xml_source.h"

namespace fl::import {

// The folder with the four files.
IoStatus ReadFdcCsvFolder(const std::filesystem::path& folder, SourceRead& out);

}  // namespace fl::import
