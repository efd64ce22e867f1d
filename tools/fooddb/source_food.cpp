#include "fooddb/source_food.h"

namespace fl::import {
namespace {

constexpr std::array<SourceNutrient, kNutrientRows + 1> kSourceNutrients = {{
    {0, ""},
    {208, "Energy"},           // kcal
    {203, "Protein"},          // g
    {205, "Carbs"},            // g, by difference
    {204, "Fat"},              // g, total lipid
    {291, "Fiber"},            // g, total dietary
    {601, "Cholesterol"},      // mg
    {307, "Sodium"},           // mg
    {306, "Potassium"},        // mg
    {318, "Vitamin A"},        // IU
    {401, "Vitamin C"},        // mg
    {404, "B1 (Thiamine)"},    // mg
    {405, "B2 (Riboflavin)"},  // mg
    {406, "B3 (Niacin)"},      // mg
    {301, "Calcium"},          // mg
    {303, "Iron"},             // mg
    {305, "Phosphorus"},       // mg
}};

}  // namespace

const std::array<SourceNutrient, kNutrientRows + 1>& SourceNutrients() {
  return kSourceNutrients;
}

int RowOfNutrientNumber(int number) {
  for (int k = 1; k <= kNutrientRows; ++k)
    if (kSourceNutrients[size_t(k)].number == number) return k;
  return 0;
}

int RowOfXmlName(std::string_view name) {
  for (int k = 1; k <= kNutrientRows; ++k)
    if (kSourceNutrients[size_t(k)].xmlName == name) return k;
  return 0;
}

}  // namespace fl::import
