#include <gtest/gtest.h>

#include "storage/atomic_file.h"
#include "storage/record_file.h"
#include "support/temp_folder.h"

namespace fl {
namespace {

TEST(RecordFile, ReadsRecordsByNumberAndReportsShortReads) {
  test::TempFolder folder;
  folder.Write("R.DAT", "aaaabbbbcc");
  std::vector<uint8_t> rec;
  ASSERT_TRUE(ReadRecord(folder / "R.DAT", 4, 2, rec));
  EXPECT_EQ(std::string(rec.begin(), rec.end()), "bbbb");
  EXPECT_FALSE(ReadRecord(folder / "R.DAT", 4, 3, rec));  // only two bytes of record 3
  EXPECT_FALSE(ReadRecord(folder / "R.DAT", 4, 4, rec));  // beyond the end
  EXPECT_FALSE(ReadRecord(folder / "R.DAT", 4, 0, rec));
  EXPECT_FALSE(ReadRecord(folder / "NONE.DAT", 4, 1, rec));
  EXPECT_FALSE(ReadRecord(folder.path(), 4, 1, rec));  // a folder, not a file
  EXPECT_EQ(RecordCount(folder / "R.DAT", 4), 2);
}

TEST(RecordFile, WritesInPlaceAndExtends) {
  test::TempFolder folder;
  folder.Write("R.DAT", "aaaabbbb");
  const uint8_t x[] = {'x', 'x', 'x', 'x'};
  ASSERT_TRUE(WriteRecord(folder / "R.DAT", 4, 1, x));
  ASSERT_TRUE(WriteRecord(folder / "R.DAT", 4, 4, x));
  EXPECT_EQ(folder.Read("R.DAT"), std::string("xxxxbbbb\0\0\0\0xxxx", 16));
  EXPECT_FALSE(WriteRecord(folder.path(), 4, 1, x));
}

TEST(RecordFile, LittleEndianFieldsAndHalfEvenConversion) {
  uint8_t b[10] = {};
  PutI16(b, 0, -2);
  PutI32(b, 2, 40000);
  PutF32(b, 6, 179.6f);
  EXPECT_EQ(b[0], 0xFE);
  EXPECT_EQ(b[1], 0xFF);
  EXPECT_EQ(b[2], 0x40);
  EXPECT_EQ(b[3], 0x9C);
  EXPECT_EQ(GetI16(b, 0), -2);
  EXPECT_EQ(GetI32(b, 2), 40000);
  EXPECT_EQ(GetF32(b, 6), 179.6f);
  EXPECT_EQ(ToI16(2.5), 2);
  EXPECT_EQ(ToI16(3.5), 4);
  EXPECT_EQ(ToI16(-2.5), -2);
  EXPECT_EQ(ToI16(1e6), 32767);
}

TEST(ReplaceFile, NewContentOrOldContentNeverHalf) {
  test::TempFolder folder;
  folder.Write("PLAN", "old");
  ASSERT_TRUE(ReplaceFile(folder / "PLAN", "new content"));
  EXPECT_EQ(folder.Read("PLAN"), "new content");
  EXPECT_FALSE(folder.Exists("PLAN.tmp"));

  // The temporary file cannot be made: the old content stays.
  std::filesystem::create_directory(folder / "PLAN.tmp");
  IoStatus st = ReplaceFile(folder / "PLAN", "newer");
  EXPECT_FALSE(st);
  EXPECT_NE(st.message.find("PLAN"), std::string::npos);
  EXPECT_EQ(folder.Read("PLAN"), "new content");
}

TEST(ReplaceFile, ReportsAFullDisk) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP();
  // Writing to /dev/full fails like a full disk; the rename never happens.
  test::TempFolder folder;
  std::filesystem::create_symlink("/dev/full", folder / "X.tmp");
  folder.Write("X", "old");
  EXPECT_FALSE(ReplaceFile(folder / "X", std::string(100000, 'n')));
  EXPECT_EQ(folder.Read("X"), "old");
}

}  // namespace
}  // namespace fl
