/*
 * Tests the byte layout of a food record. The first 31 bytes are the description, padded with
 * blanks, and after them come 16-bit nutrient fields stored low byte first, plus a 32-bit vitamin
 * A field at bytes 53..56. NutrientTable links display rows 1..16 to those fields and gives their
 * labels, masks and scales, and NutrientValue divides a stored integer by its row's scale. The
 * tests also check category names and reading and writing records by number in a file.
 */
#include "fooddb/food_record.h"

#include <gtest/gtest.h>

#include <vector>

#include "fooddb/food_category.h"
#include "fooddb/nutrient_table.h"
#include "support/food_fixture.h"
#include "support/temp_folder.h"

namespace fl {
namespace {

// The description is all blanks and every nutrient byte is zero.
std::array<uint8_t, kFoodRecordLength> BlankRecordBytes() {
  std::array<uint8_t, kFoodRecordLength> b{};
  std::fill_n(b.begin(), kDescriptionLength, uint8_t(' '));
  return b;
}

TEST(FoodRecordLayout, VitaminAIsA32BitField) {
  auto b = BlankRecordBytes();
  // Read low byte first, the four bytes are 0x00009C40, which is 40000. Row 9 has a scale of 1, so
  // the value stays 40000.
  b[53] = 0x40, b[54] = 0x9C, b[55] = 0x00, b[56] = 0x00;
  FoodRecord food = DecodeFoodRecord(b);
  EXPECT_EQ(food.vitaminA, 40000);
  EXPECT_FLOAT_EQ(NutrientValue(food, 9), 40000.0f);
}

TEST(FoodRecordLayout, FileOrderIsNotDisplayOrder) {
  auto b = BlankRecordBytes();
  // A stored 10 in protein gives row 2 a value of 1.0, and a stored 20 in fat gives row 4 a value
  // of 2.0, both with a scale of 10.
  b[41] = 0x0A, b[42] = 0x00;  // protein
  b[35] = 0x14, b[36] = 0x00;  // fat
  FoodRecord food = DecodeFoodRecord(b);
  EXPECT_FLOAT_EQ(NutrientValue(food, 2), 1.0f);
  EXPECT_FLOAT_EQ(NutrientValue(food, 4), 2.0f);
}

// Each nutrient k stored as 0x0100 + k lands at its byte offset, low byte first.
TEST(FoodRecordLayout, EveryFieldAtItsOffset) {
  struct Row {
    int k;
    size_t offset;
  };
  // The offsets climb by 2 from 31 while the rows jump about. Vitamin A's four bytes at 53 push
  // row 11 to 57.
  const Row rows[] = {{1, 31},  {6, 33},  {4, 35},  {3, 37},  {5, 39},  {2, 41},
                      {14, 43}, {16, 45}, {15, 47}, {7, 49},  {8, 51},  {9, 53},
                      {11, 57}, {12, 59}, {13, 61}, {10, 63}};
  FoodRecord food;
  SetDescription(food, "OATS");
  // Since k is at most 16, the low byte is k and the high byte is 1.
  for (const Row& r : rows) NutrientTable()[size_t(r.k)].store(food, 0x0100 + r.k);
  auto b = EncodeFoodRecord(food);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 31), "OATS                           ");
  for (const Row& r : rows) {
    SCOPED_TRACE(r.k);
    EXPECT_EQ(b[r.offset], r.k);
    EXPECT_EQ(b[r.offset + 1], 1);
  }
  // The upper half of vitamin A is zero, because 0x0109 fits in 16 bits.
  EXPECT_EQ(b[55], 0);
  EXPECT_EQ(b[56], 0);
  EXPECT_EQ(DecodeFoodRecord(b), food);
}

TEST(FoodRecordLayout, NegativeValuesAreTakenAsTheyAre) {
  auto b = BlankRecordBytes();
  // 0xFFFF read as a signed 16-bit value is -1, and the four bytes are -2 as a 32-bit value.
  // Encoding must give back the same bytes.
  b[31] = 0xFF, b[32] = 0xFF;                                  // calories -1
  b[53] = 0xFE, b[54] = 0xFF, b[55] = 0xFF, b[56] = 0xFF;      // vitamin A -2
  FoodRecord food = DecodeFoodRecord(b);
  EXPECT_EQ(food.calories, -1);
  EXPECT_EQ(food.vitaminA, -2);
  EXPECT_EQ(EncodeFoodRecord(food), b);
}

TEST(NutrientValue, DividesTheStoredIntegerByTheScale) {
  FoodRecord food;
  food.protein = 123;
  food.thiamine = 7;
  food.vitaminA = 40000;
  food.iron = -5;
  // 123 / 10 = 12.3, 7 / 100 = 0.07 for thiamine, and -5 / 10 = -0.5 for iron.
  EXPECT_FLOAT_EQ(NutrientValue(food, 2), 12.3f);
  EXPECT_FLOAT_EQ(NutrientValue(food, 11), 0.07f);
  EXPECT_FLOAT_EQ(NutrientValue(food, 9), 40000.0f);
  EXPECT_FLOAT_EQ(NutrientValue(food, 15), -0.5f);
}

TEST(NutrientTable, LabelsMasksAndScales) {
  const auto& t = NutrientTable();
  EXPECT_EQ(t[1].label, "CALORIES                       ");
  EXPECT_EQ(t[1].labelPer100g, "CALORIES per 100 grams           ");
  EXPECT_EQ(t[11].label, "THIAMINE   (B-1)             mg");
  EXPECT_EQ(t[11].labelPer100g, "THIAMINE per 100 grams         mg");
  EXPECT_EQ(t[12].label, "RIBOFLAVIN (B-2)             mg");
  EXPECT_EQ(t[9].labelPer100g, "VITAMIN A per 100 grams        IU");
  const char* masks[] = {"", "#####", "###.#", "##.##"};
  for (int k = 1; k <= kNutrientRows; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(t[size_t(k)].label.size(), 31u);
    EXPECT_EQ(t[size_t(k)].labelPer100g.size(), 33u);
    // A scale of 1 expects "#####" and a scale of 10 expects "###.#". Any other scale expects
    // "##.##".
    int digits = t[size_t(k)].scale == 1 ? 1 : t[size_t(k)].scale == 10 ? 2 : 3;
    EXPECT_EQ(t[size_t(k)].mask, masks[digits]);
  }
}

TEST(FoodCategory, Names) {
  EXPECT_EQ(CategoryName(1), "DAIRY");
  EXPECT_EQ(CategoryName(4), "BEANS, PEAS & TOFU");
  EXPECT_EQ(CategoryName(15), "SOUP, SAUCES & GRAVIES");
  EXPECT_EQ(CategoryName(22), "SUPPLEMENTARY FOOD");
  // Numbers outside 1..22 give an empty name.
  EXPECT_EQ(CategoryName(0), "");
  EXPECT_EQ(CategoryName(23), "");
}

TEST(FoodRecordFile, WriteThenReadBackAndExtend) {
  test::TempFolder dir;
  const auto file = dir / kUserFoodFileName;
  FoodRecord a = test::MakeFixtureFood("A", 100), c = test::MakeFixtureFood("C", 300, true);
  ASSERT_TRUE(WriteFoodRecord(file, 1, a));
  // The file grows to three whole records. What record 2 holds is not checked.
  ASSERT_TRUE(WriteFoodRecord(file, 3, c));  // past the end: the file grows over record 2
  EXPECT_EQ(dir.Read(kUserFoodFileName).size(), 3 * kFoodRecordLength);
  FoodRecord got;
  ASSERT_TRUE(ReadFoodRecord(file, 3, got));
  EXPECT_EQ(got, c);
  ASSERT_TRUE(ReadFoodRecord(file, 1, got));
  EXPECT_EQ(got, a);
}

// A file cut at any length: records wholly inside read, the cut one and those beyond fail and
// leave the buffer untouched.
TEST(FoodRecordFile, TruncatedFileIsReportedNeverGarbage) {
  test::TempFolder dir;
  test::WriteStandardFoodFixture(dir.path());
  // The first two records of the fixture file, to be cut at every length from 0 bytes to the
  // whole.
  const std::string whole = dir.Read(kFoodFileName).substr(0, 2 * kFoodRecordLength);
  const FoodRecord marker = test::MakeFixtureFood("MARKER", 700);
  for (size_t len = 0; len <= whole.size(); ++len) {
    SCOPED_TRACE(len);
    dir.Write("CUT.DAT", whole.substr(0, len));
    for (long n = 0; n <= 3; ++n) {
      FoodRecord got = marker;
      bool ok = bool(ReadFoodRecord(dir / "CUT.DAT", n, got));
      // A read succeeds only when n is at least 1 and record n lies wholly within the cut. Record
      // 0 never reads.
      EXPECT_EQ(ok, n >= 1 && size_t(n) * kFoodRecordLength <= len);
      if (!ok) {
        EXPECT_EQ(got, marker);
      }
    }
  }
  FoodRecord got;
  // A file that does not exist fails as well.
  EXPECT_FALSE(ReadFoodRecord(dir / "NONE.DAT", 1, got));
}

}  // namespace
}  // namespace fl
