#pragma once
// The USDA's household portions of the kept foods ("1 medium" banana = 118 g), from the
// <measure amount="1.0" name="medium (7&quot; to 7-7/8&quot; long)" grams="118.0"/> elements of
// each food's SR24 XML file, numbered by the food's FLFOOD.DAT record, for FLPORTN.DAT (see
// fooddb/food_portions.h).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fooddb/food_import.h"
#include "fooddb/food_portions.h"
#include "storage/io_status.h"

namespace fl::import {

// The <measure> elements of one food file's text, with record 0; a portion with no name, or an
// amount or weight that is not a positive number, is left out.
std::vector<FoodPortion> ParseSr24Portions(std::string_view xml);

// Every kept food's portions, in record order. A food file that cannot be read adds a note.
std::vector<FoodPortion> ImportPortions(const std::filesystem::path& sr24Folder,
                                        const ImportResult& result,
                                        std::vector<std::string>& notes);

// Replaces FLPORTN.DAT in `folder`.
IoStatus WritePortions(const std::filesystem::path& folder,
                       const std::vector<FoodPortion>& portions);

}  // namespace fl::import
