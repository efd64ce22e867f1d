// The household portions: FLPORTN.DAT's lines both ways, the portion named by a word, the
// importer's reading of the SR24 <measure> elements, and the shipped file.
#include "fooddb/food_portions.h"

#include <gtest/gtest.h>

#include <set>

#include "fooddb/food_index.h"
#include "fooddb/household_portions.h"
#include "fooddb/sr24_xml_source.h"
#include "storage/atomic_file.h"
#include "support/shipped_foods.h"

namespace fl {
namespace {

// The data folder of the source tree, where the shipped files are kept.
const std::filesystem::path kData = std::filesystem::path(FL_SOURCE_DIR) / "data";

TEST(FoodPortions, LinesBothWays) {
  // Each portion holds its food's record number, an amount, the grams and the measure's name.
  const std::vector<FoodPortion> portions = {
      {294, 1, 118, "medium (7\" to 7-7/8\" long)"},
      {294, 0.5f, 90, "cup, sliced"},
      {7092, 1, 28.35f, "fl oz"},
  };
  std::string text;
  for (const FoodPortion& p : portions) text += PortionLine(p);
  // Fields are separated by tabs and each line ends in '\n'. An amount of 0.5 is written ".5", and
  // the quote marks in a name are written as they are.
  EXPECT_EQ(text,
            "294\t1\t118\tmedium (7\" to 7-7/8\" long)\n294\t.5\t90\tcup, sliced\n"
            "7092\t1\t28.35\tfl oz\n");
  // The lines read back equal to the portions written. Given a record number, only that food's
  // lines are returned: two for 294 and none for 295.
  EXPECT_EQ(ParsePortions(text), portions);
  EXPECT_EQ(ParsePortions(text, 294).size(), 2u);
  EXPECT_TRUE(ParsePortions(text, 295).empty());
}

TEST(FoodPortions, DamagedLinesAreSkipped) {
  // Each line breaks one rule: a field is missing, a number does not read, the amount is zero, the
  // grams or the record number is negative, the grams are too large, or the name is empty. Each
  // must yield nothing.
  for (const char* line : {"", "294", "294\t1\t118", "x\t1\t118\tcup", "294\t0\t118\tcup",
                           "294\t1\t-5\tcup", "294\t1\t118\t", "-3\t1\t118\tcup",
                           "294\t1\t1e99\tcup", "294\t1x\t118\tcup"}) {
    EXPECT_TRUE(ParsePortions(std::string(line) + "\n").empty()) << line;
  }
  // A line ending in "\r\n" still reads, the rubbish line is skipped and the last line counts
  // without a newline, which gives 2.
  EXPECT_EQ(ParsePortions("294\t1\t118\tcup\r\nrubbish\n294\t1\t9\ttbsp").size(), 2u);
}

TEST(FoodPortions, NamedByTheirFirstWords) {
  const std::vector<FoodPortion> egg = {{131, 1, 243, "cup (4.86 large eggs)"},
                                        {131, 1, 56, "extra large"},
                                        {131, 1, 50, "large"},
                                        {131, 1, 28, "slice (1 oz)"}};
  struct Case {
    const char* words;
    float grams;  // 0: none
  };
  // The words are matched without regard to case against the start of a name. "ext" finds "extra
  // large", "slices" finds "slice (1 oz)", and "large" takes the name that begins with it. "large
  // eggs" fails even though the cup's name contains it.
  const Case cases[] = {{"large", 50},     {"LARGE", 50}, {"extra large", 56}, {"ext", 56},
                        {"slices", 28},    {"cup", 243},  {"medium", 0},       {"", 0},
                        {"large eggs", 0}};
  for (const Case& c : cases) {
    std::optional<FoodPortion> p = FindPortion(egg, c.words);
    // A missing portion counts as 0 grams, so the 0 cases expect none.
    EXPECT_EQ(p ? p->grams : 0, c.grams) << c.words;
  }
}

TEST(ImportedPortions, MeasureElementsOfAFoodFile) {
  // The &quot; entities must decode to quote marks. The measure with amount 0 and the one with no
  // name are dropped, and the nutrient element adds no portion.
  const std::string xml =
      "<food uid=\"09040\" name=\"Bananas, raw\"><measure amount=\"1.0\" name=\"medium (7&quot; "
      "to 7-7/8&quot; long)\" grams=\"118.0\"/><measure amount=\"0.5\" name=\"cup slices\" "
      "grams=\"90.0\"/><measure amount=\"0\" name=\"none\" grams=\"1\"/><measure amount=\"1\" "
      "grams=\"5\"/><nutrient amount=\"89.0\" name=\"Energy\"/></food>";
  import::SourceFood food;
  ASSERT_TRUE(import::ParseSr24Food(xml, food));
  // Imported portions carry record 0.
  EXPECT_EQ(food.portions, (std::vector<FoodPortion>{{0, 1, 118, "medium (7\" to 7-7/8\" long)"},
                                                     {0, 0.5f, 90, "cup slices"}}));
  // A food element cut off in the middle does not parse.
  EXPECT_FALSE(import::ParseSr24Food("<food uid=\"1\"><measure amount=\"1\"", food));
}

// The shipped portions: how many foods have them, and the everyday ones a user names.
TEST(ShippedPortions, MostFoodsHaveThem) {
  std::string text;
  ASSERT_TRUE(ReadWholeFile(kData / kPortionFileName, text));
  const std::vector<FoodPortion> all = ParsePortions(text);
  const CategoryBounds bounds = LoadCategoryBounds(kData);
  std::set<long> foods;
  long previous = 0;
  for (const FoodPortion& p : all) {
    // The portions must be sorted by record, and all of them must come before the supplementary
    // category.
    EXPECT_GE(p.record, previous);
    EXPECT_LT(p.record, bounds.Begin(kSupplementaryCategory));
    previous = p.record;
    foods.insert(p.record);
  }
  // Every line of the file ends in '\n' and none is skipped, because the newline count equals the
  // portions read.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), long(all.size()));  // every line reads
  EXPECT_GT(all.size(), 13000u);
  EXPECT_GT(foods.size(), 7500u);  // of 7890 foods
  // Each portion on its own food's record: the file is numbered by FLFOOD.DAT's order.
  struct Case {
    const char* food;
    const char* words;
    float grams;
  };
  const Case cases[] = {{"BANANAS,RAW", "medium", 118},
                        {"EGG,WHL,RAW,FRSH", "large", 50},
                        {"CHS,CHEDDAR", "slice", 28},
                        {"MILK,WHL,3.25% MILKFAT", "cup", 244},
                        {"BUTTER,SALTED", "pat", 5},
                        {"ORANGE JUC,RAW", "cup", 248}};
  for (const Case& c : cases) {
    // Looks the food up by its description; 0 means it was not found.
    const long record = test::ShippedRecord(c.food);
    ASSERT_NE(record, 0) << c.food;
    std::optional<FoodPortion> p = FindPortion(ParsePortions(text, record), c.words);
    ASSERT_TRUE(p) << c.food << " " << c.words;
    EXPECT_EQ(p->grams, c.grams) << c.food << " " << c.words;
  }
}

}  // namespace
}  // namespace fl
