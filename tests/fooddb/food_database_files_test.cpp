/*
 * Tests how the food database files are built and read back. BuildLetterIndex maps the letters
 * A..Z of one category to record numbers. The standard fixture writes FLFOOD.DAT and FL.HDR, and
 * the test checks their sizes, the category starts in the header's first record and one category's
 * letter record. A food record is then read back by number, and SortByDescription's order is
 * checked.
 */
#include "fooddb/food_database_files.h"

#include <gtest/gtest.h>

#include "support/food_fixture.h"
#include "support/temp_folder.h"

namespace fl {
namespace {

// Makes one fixture food per description, in the order given, each with 0 as its second argument.
std::vector<FoodRecord> Foods(std::initializer_list<const char*> descriptions) {
  std::vector<FoodRecord> foods;
  for (const char* d : descriptions) foods.push_back(test::MakeFixtureFood(d, 0));
  return foods;
}

// Letters A..Z of a category starting at record 40, as one string of offsets from 40.
std::string Offsets(const FoodIndexRecord& index) {
  std::string out;
  // Slots 1..26 hold A..Z, and each becomes the digit of its offset from 40: record 42 gives '2'.
  for (int i = 1; i <= 26; ++i) out += char('0' + index[size_t(i)] - 40);
  return out;
}

TEST(LetterIndex, AbsentLettersPointAtTheNextFoodOrTheLast) {
  struct Case {
    std::initializer_list<const char*> foods;
    const char* offsets;  // A..Z
  };
  // First case, with APPLE to MELON in records 40..43: A is 40, B has no food so it takes CHERRY's
  // 42, and N..Z follow MELON so they take the last food, 43. A description starting with a digit
  // gives no letter, so every letter in the BRAN case reaches OATS at 41.
  const Case cases[] = {
      {{"APPLE", "APRICOT", "CHERRY", "MELON"}, "02233333333333333333333333"},
      {{"BEET", "ZUCCHINI"}, "00111111111111111111111111"},
      {{"100% BRAN", "OATS"}, "11111111111111111111111111"},
      {{"ONION"}, "00000000000000000000000000"},
      {{}, "00000000000000000000000000"},
  };
  for (const Case& c : cases) {
    std::vector<FoodRecord> foods = Foods(c.foods);
    SCOPED_TRACE(c.offsets);
    EXPECT_EQ(Offsets(BuildLetterIndex(foods, 40)), c.offsets);
  }
}

TEST(FoodDatabaseFiles, StandardFixtureOnDisk) {
  test::TempFolder dir;
  CategoryBounds b = test::WriteStandardFoodFixture(dir.path(), 2);
  EXPECT_EQ(dir.Read("FLFOOD.DAT").size(), 65u * 65);
  const std::string hdr = dir.Read("FL.HDR");
  ASSERT_EQ(hdr.size(), 22u * 52);
  // Record 1: 1, 4, .., 64 for categories 1..22, 66 after the two user foods, then three zeros.
  for (int i = 1; i <= 22; ++i) EXPECT_EQ(uint8_t(hdr[size_t(2 * (i - 1))]), 3 * i - 2);
  // Bytes 44..51 of record 1: 0x42 is 66, low byte first, then three zero words.
  EXPECT_EQ(hdr.substr(44, 8), std::string("\x42\0\0\0\0\0\0\0", 8));
  // End is one past the last record, so category 22 holds records 64 and 65.
  EXPECT_EQ(b.Begin(22), 64);
  EXPECT_EQ(b.End(22), 66);

  // Category 5 starts at 3 * 5 - 2 = 13 and holds records 13..15, and its letters are in header
  // record 6.
  FoodIndexRecord cat5 = ReadFoodIndexRecord(dir.path(), 6);
  EXPECT_EQ(cat5[1], 13);   // ALPHA 05
  EXPECT_EQ(cat5[2], 14);   // BRAVO 05
  EXPECT_EQ(cat5[3], 15);   // C: MIKE 05 is next
  EXPECT_EQ(cat5[13], 15);  // MIKE 05
  EXPECT_EQ(cat5[26], 15);  // none follows: the last food

  FoodRecord food;
  ASSERT_TRUE(ReadFoodRecord(dir / "FLFOOD.DAT", 65, food));
  EXPECT_EQ(DescriptionText(food), "USER FOOD 2                    ");
  EXPECT_EQ(food.protein, 922);
}

TEST(FoodDatabaseFiles, SortsByDescriptionBytes) {
  std::vector<FoodRecord> foods = Foods({"PEAR", "APPLE, RAW", "APPLE", "100% JUICE"});
  // The order is by raw bytes, so '1' comes before letters, and "APPLE" padded with blanks comes
  // before "APPLE, RAW" because a blank sorts below a comma.
  SortByDescription(foods);
  std::vector<std::string> got;
  for (const auto& f : foods) got.push_back(DescriptionText(f).substr(0, 10));
  EXPECT_EQ(got, (std::vector<std::string>{"100% JUICE", "APPLE     ", "APPLE, RAW", "PEAR      "}));
}

}  // namespace
}  // namespace fl
