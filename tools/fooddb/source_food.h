#pragma once
// A food as the USDA source gives it, before it becomes a food record: its number, its food
// group series, its long description and the 16 nutrient amounts as decimal text per 100 g.
// Both readers (the SR24 XML folder and the FoodData Central CSV files) produce these.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fooddb/food_portions.h"
#include "fooddb/nutrient_table.h"

namespace fl::import {

struct SourceFood {
  std::string id;           // the NDB number ("01001") or the FoodData Central id
  int series = 0;           // the food group: the NDB number's first two digits (13 for 13xxx)
  std::string description;  // as the source spells it
  // Indexed by nutrient row 1..16 of the nutrient table, in its display unit (kcal, g, mg, IU);
  // empty where the source has no value.
  std::array<std::optional<std::string>, kNutrientRows + 1> amount;
  // The USDA's household portions (SR24 only), with record 0 until the food has its record.
  std::vector<FoodPortion> portions;
};

// How the source names nutrient row k: the SR nutrient number and the name in the XML files.
struct SourceNutrient {
  int number;
  std::string_view xmlName;
};

// Rows 1..16 (index 0 unused).
const std::array<SourceNutrient, kNutrientRows + 1>& SourceNutrients();

// The row (1..16) of an SR nutrient number or XML nutrient name; 0 when not one of ours.
int RowOfNutrientNumber(int number);
int RowOfXmlName(std::string_view name);

}  // namespace fl::import
