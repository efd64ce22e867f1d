/*
 * Describes each of the 16 nutrients as a row of one constant table, indexed 1..16 with row 0
 * empty, and reads food values through each row's function pointers. Each row pairs a getter and a
 * setter generated from a pointer to a FoodRecord member, so callers convert any field to and from
 * int32_t without knowing its width. NutrientValue looks up a row and divides the stored integer
 * by that row's scale. NutrientTable hands out the whole array for labels, masks and writes.
 */
#include "fooddb/nutrient_table.h"

#include <type_traits>

namespace fl {
namespace {

// A getter and a setter per field, so one table can name fields of both widths.
template <auto Member>
int32_t Get(const FoodRecord& f) {
  // Reading through a member pointer widens a narrower field to int32_t implicitly.
  return f.*Member;
}
template <auto Member>
void Set(FoodRecord& f, int32_t v) {
  // decltype of f.*Member names a reference, so the reference is stripped to get the field's own
  // type; the cast then cuts the value to that width.
  f.*Member = static_cast<std::remove_reference_t<decltype(f.*Member)>>(v);
}

// Row 0 keeps each index equal to its nutrient number; its getter and setter are null.
constexpr std::array<NutrientRow, kNutrientRows + 1> kTable = {{
    {"", "", "", 1, nullptr, nullptr},
    {"CALORIES                       ", "CALORIES per 100 grams           ", "#####", 1,
     Get<&FoodRecord::calories>, Set<&FoodRecord::calories>},
    {"PROTEIN                       g", "PROTEIN per 100 grams           g", "###.#", 10,
     Get<&FoodRecord::protein>, Set<&FoodRecord::protein>},
    {"CARBOHYDRATES                 g", "CARBOHYDRATES per 100 grams     g", "###.#", 10,
     Get<&FoodRecord::carbohydrates>, Set<&FoodRecord::carbohydrates>},
    {"FAT                           g", "FAT per 100 grams               g", "###.#", 10,
     Get<&FoodRecord::fat>, Set<&FoodRecord::fat>},
    {"FIBER                         g", "FIBER per 100 grams             g", "###.#", 10,
     Get<&FoodRecord::fiber>, Set<&FoodRecord::fiber>},
    {"CHOLESTEROL                  mg", "CHOLESTEROL per 100 grams      mg", "#####", 1,
     Get<&FoodRecord::cholesterol>, Set<&FoodRecord::cholesterol>},
    {"SODIUM                       mg", "SODIUM per 100 grams           mg", "#####", 1,
     Get<&FoodRecord::sodium>, Set<&FoodRecord::sodium>},
    {"POTASSIUM                    mg", "POTASSIUM per 100 grams        mg", "#####", 1,
     Get<&FoodRecord::potassium>, Set<&FoodRecord::potassium>},
    {"VITAMIN A                    IU", "VITAMIN A per 100 grams        IU", "#####", 1,
     Get<&FoodRecord::vitaminA>, Set<&FoodRecord::vitaminA>},
    {"VITAMIN C                    mg", "VITAMIN C per 100 grams        mg", "#####", 1,
     Get<&FoodRecord::vitaminC>, Set<&FoodRecord::vitaminC>},
    {"THIAMINE   (B-1)             mg", "THIAMINE per 100 grams         mg", "##.##", 100,
     Get<&FoodRecord::thiamine>, Set<&FoodRecord::thiamine>},
    {"RIBOFLAVIN (B-2)             mg", "RIBOFLAVIN per 100 grams       mg", "##.##", 100,
     Get<&FoodRecord::riboflavin>, Set<&FoodRecord::riboflavin>},
    {"NIACIN                       mg", "NIACIN per 100 grams           mg", "###.#", 10,
     Get<&FoodRecord::niacin>, Set<&FoodRecord::niacin>},
    {"CALCIUM                      mg", "CALCIUM per 100 grams          mg", "#####", 1,
     Get<&FoodRecord::calcium>, Set<&FoodRecord::calcium>},
    {"IRON                         mg", "IRON per 100 grams             mg", "###.#", 10,
     Get<&FoodRecord::iron>, Set<&FoodRecord::iron>},
    {"PHOSPHORUS                   mg", "PHOSPHORUS per 100 grams       mg", "#####", 1,
     Get<&FoodRecord::phosphorus>, Set<&FoodRecord::phosphorus>},
}};

}  // namespace

const std::array<NutrientRow, kNutrientRows + 1>& NutrientTable() { return kTable; }

float NutrientValue(const FoodRecord& food, int k) {
  // k must be 1..16: operator[] checks nothing, and row 0 has no getter.
  const NutrientRow& row = kTable[size_t(k)];
  // The quotient is taken in double and narrowed once: a stored thiamine of 45 with scale 100
  // gives 0.45.
  return static_cast<float>(double(row.stored(food)) / row.scale);
}

}  // namespace fl
