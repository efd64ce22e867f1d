// The food database that ships with the program (data/), checked as the program relies on it.
#include <gtest/gtest.h>

#include <set>

#include "fooddb/food_index.h"
#include "fooddb/food_record.h"
#include "fooddb/readability.h"
#include "storage/atomic_file.h"

namespace fl {
namespace {

const std::filesystem::path kData = std::filesystem::path(FL_SOURCE_DIR) / "data";

struct Shipped : ::testing::Test {
  void SetUp() override {
    bounds = LoadCategoryBounds(kData);
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(kData / kFoodFileName, bytes));
    ASSERT_EQ(bytes.size() % kFoodRecordLength, 0u);
    for (size_t at = 0; at < bytes.size(); at += kFoodRecordLength)
      descriptions.push_back(bytes.substr(at, kDescriptionLength));
  }
  const std::string& Description(long record) const { return descriptions[size_t(record - 1)]; }

  CategoryBounds bounds;
  std::vector<std::string> descriptions;  // record n at n - 1
};

TEST_F(Shipped, BoundsAreContiguousAndInOrder) {
  EXPECT_EQ(bounds.Begin(1), 1);
  for (int c = 1; c <= 21; ++c) EXPECT_GT(bounds.Count(c), 0) << "category " << c;
  EXPECT_EQ(bounds.Count(22), 0);
  EXPECT_EQ(bounds.End(22) - 1, long(descriptions.size()));
  EXPECT_GE(descriptions.size(), 6000u);
  auto rec1 = ReadFoodIndexRecord(kData, 1);
  EXPECT_EQ(rec1[24], 0);
  EXPECT_EQ(rec1[25], 0);
  EXPECT_EQ(rec1[26], 0);
}

TEST_F(Shipped, DescriptionsUniqueUpperCaseAndSortedByFirstLetter) {
  for (int c = 1; c <= 21; ++c) {
    std::set<std::string> seen;
    for (long r = bounds.Begin(c); r < bounds.End(c); ++r) {
      const std::string& d = Description(r);
      EXPECT_TRUE(seen.insert(d).second) << "category " << c << " repeats " << d;
      EXPECT_NE(d[0], ' ') << "record " << r;
      EXPECT_EQ(d.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << d;
      if (r > bounds.Begin(c)) {
        EXPECT_LE(uint8_t(Description(r - 1)[0]), uint8_t(d[0])) << d;
      }
    }
  }
}

// Readable on its own in a food list: no phrase left open at the end, never only a maker's name.
TEST_F(Shipped, DescriptionsNameTheFood) {
  for (const std::string& padded : descriptions) {
    const std::string d = padded.substr(0, padded.find_last_not_of(' ') + 1);
    EXPECT_FALSE(import::EndsOnConnector(d)) << d;
    EXPECT_FALSE(import::OnlyMakerNames(d)) << d;
  }
}

// Every maker's name in the importer's list is written by some description: a misspelt entry
// would never match and leave its maker's name in the food list.
TEST_F(Shipped, ReportFindsEveryMakerName) {
  std::string report;
  ASSERT_TRUE(ReadWholeFile(kData / "fooddb-report.txt", report));
  EXPECT_NE(report.find("Makers' names that no description writes: none\n"), std::string::npos);
}

TEST_F(Shipped, LetterIndexPointsInsideEachCategoryAtTheLetter) {
  for (int c = 1; c <= 21; ++c) {
    FoodIndexRecord index = ReadFoodIndexRecord(kData, c + 1);
    for (int i = 1; i <= 26; ++i) {
      const long at = index[size_t(i)];
      const char letter = char('A' + i - 1);
      ASSERT_GE(at, bounds.Begin(c)) << "category " << c << " letter " << letter;
      ASSERT_LT(at, bounds.End(c)) << "category " << c << " letter " << letter;
      // The first food not before the letter, or the last food when every food is before it.
      const bool last = at == bounds.End(c) - 1;
      EXPECT_TRUE(Description(at)[0] >= letter || last) << c << letter;
      if (at > bounds.Begin(c)) {
        EXPECT_LT(Description(at - 1)[0], letter) << c << letter;
      }
    }
  }
}

}  // namespace
}  // namespace fl
