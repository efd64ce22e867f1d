#pragma once
// The USDA's household portions of the kept foods ("1 medium" banana = 118 g), which the SR24
// reader takes from the <measure amount="1.0" name="medium (7&quot; to 7-7/8&quot; long)"
// grams="118.0"/> elements of each food's XML file, numbered by the food's FLFOOD.DAT record, for
// FLPORTN.DAT (see fooddb/food_portions.h).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fooddb/food_import.h"
#include "fooddb/food_portions.h"
#include "storage/io_status.h"

namespace fl::import {

// Every kept food's portions (as the SR24 reader took them), in record order.
std::vector<FoodPortion> ImportPortions(const ImportResult& result);

// Replaces FLPORTN.DAT in `folder`.
IoStatus WritePortions(const std::filesystem::path& folder,
                       const std::vector<FoodPortion>& portions);

}  // namespace fl::import
