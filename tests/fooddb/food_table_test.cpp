// Foods for other programs: every food, one category or the user's own, byte for byte.
#include "fooddb/food_table.h"

#include <gtest/gtest.h>

#include "fooddb/food_category.h"
#include "support/food_fixture.h"
#include "support/temp_folder.h"

namespace fl {
namespace {

// The header every CSV export starts with: twenty columns, each line ended by CR LF; the same
// names are the keys of each JSON object.
constexpr char kHeader[] =
    "record,category,description,serving_g,calories_kcal,protein_g,carbohydrates_g,fat_g,"
    "fiber_g,cholesterol_mg,sodium_mg,potassium_mg,vitamin_a_iu,vitamin_c_mg,thiamine_mg,"
    "riboflavin_mg,niacin_mg,calcium_mg,iron_mg,phosphorus_mg\r\n";

TEST(FoodTable, OwnFoodsAsCsv) {
  test::TempFolder folder;
  test::WriteStandardFoodFixture(folder.path(), 2);
  DataTable t;
  // Each column has its own scale: for USER FOOD 1, protein's 912 is written 91.2 and thiamine's
  // 921 is written 9.21, while serving_g is always 100.
  ASSERT_TRUE(FoodsTable(folder.path(), kSupplementaryCategory, t));
  // USER FOOD i stores 900 + 10i + k for nutrient k.
  EXPECT_EQ(CsvText(t), std::string(kHeader) +
                            "64,SUPPLEMENTARY FOOD,USER FOOD 1,100,911,91.2,91.3,91.4,91.5,916,917,"
                            "918,919,920,9.21,9.22,92.3,924,92.5,926\r\n"
                            "65,SUPPLEMENTARY FOOD,USER FOOD 2,100,921,92.2,92.3,92.4,92.5,926,927,"
                            "928,929,930,9.31,9.32,93.3,934,93.5,936\r\n");
}

TEST(FoodTable, OneCategoryAsJson) {
  test::TempFolder folder;
  test::WriteStandardFoodFixture(folder.path());
  DataTable t;
  // A category name matches whatever its case: "beef" selects BEEF, whose three fixture foods
  // start at record 16.
  ASSERT_TRUE(FoodsTable(folder.path(), *CategoryNamed("beef"), t));
  ASSERT_EQ(t.rows.size(), 3u);
  // Keeping one row keeps the expected JSON short; each object is indented two spaces inside the
  // array, and the text ends in a newline.
  t.rows.resize(1);
  EXPECT_EQ(JsonText(t),
            "[\n  {\n"
            "    \"record\": 16,\n"
            "    \"category\": \"BEEF\",\n"
            "    \"description\": \"ALPHA 06\",\n"
            "    \"serving_g\": 100,\n"
            "    \"calories_kcal\": 101,\n"
            "    \"protein_g\": 10.2,\n"
            "    \"carbohydrates_g\": 10.3,\n"
            "    \"fat_g\": 10.4,\n"
            "    \"fiber_g\": 10.5,\n"
            "    \"cholesterol_mg\": 106,\n"
            "    \"sodium_mg\": 107,\n"
            "    \"potassium_mg\": 108,\n"
            "    \"vitamin_a_iu\": 109,\n"
            "    \"vitamin_c_mg\": 110,\n"
            "    \"thiamine_mg\": 1.11,\n"
            "    \"riboflavin_mg\": 1.12,\n"
            "    \"niacin_mg\": 11.3,\n"
            "    \"calcium_mg\": 114,\n"
            "    \"iron_mg\": 11.5,\n"
            "    \"phosphorus_mg\": 116\n"
            "  }\n]\n");
}

TEST(FoodTable, EveryFoodInFileOrder) {
  test::TempFolder folder;
  test::WriteStandardFoodFixture(folder.path(), 1);
  DataTable t;
  // Category 0 selects every food, so the one user food is row 64 and record numbers run 1 to 64
  // in file order.
  ASSERT_TRUE(FoodsTable(folder.path(), 0, t));
  ASSERT_EQ(t.rows.size(), 64u);
  for (size_t i = 0; i < t.rows.size(); ++i) EXPECT_EQ(t.rows[i][0].text, std::to_string(i + 1));
  EXPECT_EQ(t.rows[0][1].text, "DAIRY");
  EXPECT_EQ(t.rows[2][12].text, "40000");  // MIKE's vitamin A, beyond 16 bits
}

TEST(FoodTable, CategoriesByNameOrNumber) {
  // A name must match a whole category name, in any case, and a number only a category that
  // exists: 0 and 23 give nullopt, as do BEEFY and empty text.
  EXPECT_EQ(CategoryNamed("SUPPLEMENTARY FOOD"), 22);
  EXPECT_EQ(CategoryNamed("beans, peas & tofu"), 4);
  EXPECT_EQ(CategoryNamed("7"), 7);
  EXPECT_EQ(CategoryNamed("23"), std::nullopt);
  EXPECT_EQ(CategoryNamed("0"), std::nullopt);
  EXPECT_EQ(CategoryNamed("BEEFY"), std::nullopt);
  EXPECT_EQ(CategoryNamed(""), std::nullopt);
}

TEST(FoodTable, DescriptionsInUtf8WithoutTrailingBlanks) {
  FoodRecord food;
  SetDescription(food, " CAF\x82 AU LAIT");  // é in code page 437
  // Byte 0x82 becomes the two UTF-8 bytes C3 A9; the leading blank stays, because only trailing
  // blanks are dropped.
  EXPECT_EQ(ExportedDescription(food), " CAF\xC3\xA9 AU LAIT");
}

TEST(FoodTable, MissingFilesAreNamed) {
  test::TempFolder folder;
  DataTable t;
  // An empty folder fails first on FL.HDR.
  IoStatus st = FoodsTable(folder.path(), 0, t);
  EXPECT_FALSE(st);
  EXPECT_EQ(st.message, "FILE FL.HDR IS MISSING OR DAMAGED.");
  test::WriteStandardFoodFixture(folder.path());
  // Ten 65-byte records leave the fixture's FL.HDR in place, so the error now names FLFOOD.DAT.
  folder.Write("FLFOOD.DAT", folder.Read("FLFOOD.DAT").substr(0, 65 * 10));
  st = FoodsTable(folder.path(), 0, t);
  EXPECT_EQ(st.message, "FILE FLFOOD.DAT IS MISSING OR DAMAGED.");
}

}  // namespace
}  // namespace fl
