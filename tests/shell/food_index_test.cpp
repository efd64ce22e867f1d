/*
 * FL.HDR is read as fixed records of 26 little-endian 16-bit values, numbered from 1. Record 1
 * holds the first record number of each of the 23 categories. ReadFoodIndexRecord fetches one
 * record by number. PutCategoryBounds writes bounds into record 1 of a byte string, and
 * LoadCategoryBounds reads them back from the file. A missing file, or one too short for the
 * record asked for, throws MissingFile naming FL.HDR.
 */
#include "fooddb/food_index.h"

#include <gtest/gtest.h>

#include "storage/record_file.h"
#include "support/temp_folder.h"

namespace fl {
namespace {

// FL.HDR with record 1 and two letter-index records, each value distinct.
std::string SampleIndex() {
  // Value i (from 0) has low byte i + 1 and high byte i % 3, so every value in the three records
  // differs.
  std::string bytes(3 * kFoodIndexRecordLength, '\0');
  for (size_t i = 0; i < bytes.size() / 2; ++i) {
    bytes[2 * i] = char(i + 1);
    bytes[2 * i + 1] = char(i % 3);
  }
  return bytes;
}

TEST(FoodIndex, ReadsRecordsAsLittleEndianValues) {
  test::TempFolder folder;
  folder.Write("FL.HDR", SampleIndex());
  FoodIndexRecord second = ReadFoodIndexRecord(folder.path(), 2);
  // One record holds 26 values, so value 1 of record 2 is value 27 overall: index 26, low byte 27,
  // high byte 26 % 3 = 2.
  EXPECT_EQ(second[1], 27 + 2 * 256);  // the 27th value overall: low byte 27, high byte 26 % 3
  FoodIndexRecord first = ReadFoodIndexRecord(folder.path(), 1);
  EXPECT_EQ(first[1], 1);
  EXPECT_EQ(first[2], 2 + 256);
  EXPECT_EQ(first[23], 23 + 256);
}

TEST(FoodIndex, PutCategoryBoundsRewritesRecordOneOnly) {
  test::TempFolder folder;
  std::string before = SampleIndex();
  CategoryBounds bounds;
  // Categories 1 to 23 get 100, 200, ... 2300. Bytes 52 onward must come through untouched.
  for (int c = 1; c <= 23; ++c) bounds.first[c] = 100 * c;
  std::string after = before;
  PutCategoryBounds(after, bounds);
  folder.Write("FL.HDR", after);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after.substr(52), before.substr(52));
  // 100 and 200 as little-endian pairs.
  EXPECT_EQ(after.substr(0, 4), std::string("\x64\x00\xC8\x00", 4));
  EXPECT_EQ(after.substr(44, 2), std::string("\xFC\x08", 2));  // 2300
  EXPECT_EQ(after.substr(46, 6), std::string(6, '\0'));        // values 24..26
  EXPECT_EQ(LoadCategoryBounds(folder.path()).first[23], 2300);
}

TEST(FoodIndex, MissingOrShortFileIsAMissingFile) {
  test::TempFolder folder;
  EXPECT_THROW(LoadCategoryBounds(folder.path()), MissingFile);
  std::string good = SampleIndex();
  // Every length short of a full record must fail.
  for (size_t length = 0; length < kFoodIndexRecordLength; ++length) {
    folder.Write("FL.HDR", good.substr(0, length));
    try {
      LoadCategoryBounds(folder.path());
      ADD_FAILURE() << "length " << length;
    } catch (const MissingFile& missing) {
      EXPECT_EQ(missing.name, "FL.HDR");
    }
  }
  // 60 bytes cover record 1 but only 8 bytes of record 2.
  folder.Write("FL.HDR", good.substr(0, 60));
  EXPECT_NO_THROW(ReadFoodIndexRecord(folder.path(), 1));
  EXPECT_THROW(ReadFoodIndexRecord(folder.path(), 2), MissingFile);
}

}  // namespace
}  // namespace fl
