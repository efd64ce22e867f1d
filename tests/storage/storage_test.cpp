#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>

#include "storage/atomic_file.h"
#include "storage/open_file.h"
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

// A stale NAME.tmp is removed, never written through: not as a symlink to another file (here
// /dev/full, which would fail the write as a full disk does), not as a FIFO (which would block).
TEST(ReplaceFile, StaleTemporaryFilesAreRemovedNotFollowed) {
  test::TempFolder folder;
  folder.Write("OTHER", "other");
  std::filesystem::create_symlink(folder / "OTHER", folder / "X.tmp");
  folder.Write("X", "old");
  ASSERT_TRUE(ReplaceFile(folder / "X", "new"));
  EXPECT_EQ(folder.Read("X"), "new");
  EXPECT_EQ(folder.Read("OTHER"), "other");

  ASSERT_EQ(::mkfifo((folder / "X.tmp").c_str(), 0644), 0);
  ASSERT_TRUE(ReplaceFile(folder / "X", "newer"));
  EXPECT_EQ(folder.Read("X"), "newer");
  EXPECT_FALSE(folder.Exists("X.tmp"));
}

// Readers refuse what is not a regular file, without blocking on a FIFO; only a missing file
// reports ENOENT.
TEST(DataFiles, OnlyRegularFilesAreRead) {
  test::TempFolder folder;
  ASSERT_EQ(::mkfifo((folder / "F").c_str(), 0644), 0);
  std::string content;
  IoStatus st = ReadWholeFile(folder / "F", content);
  EXPECT_FALSE(st);
  EXPECT_EQ(st.error, kNotRegularFile);
  std::vector<uint8_t> rec;
  EXPECT_EQ(ReadRecord(folder / "F", 4, 1, rec).error, kNotRegularFile);
  const uint8_t x[] = {'x', 'x', 'x', 'x'};
  EXPECT_FALSE(WriteRecord(folder / "F", 4, 1, x));  // no reader: refused at once
  EXPECT_EQ(ReadWholeFile(folder / "NONE", content).error, ENOENT);
  EXPECT_EQ(ReadWholeFile(folder.path(), content).error, kNotRegularFile);

  folder.Write("BIG", std::string(10000, 'x'));
  EXPECT_EQ(ReadWholeFile(folder / "BIG", content, 9999).error, kFileTooLarge);
  EXPECT_TRUE(ReadWholeFile(folder / "BIG", content, 10000));
}

TEST(RecordFile, NanConvertsToZero) {
  EXPECT_EQ(ToI16(std::nan("")), 0);
  EXPECT_EQ(ToI16(-1e300), -32768);
}

}  // namespace
}  // namespace fl

namespace fl {
namespace {

mode_t ModeOf(const std::filesystem::path& file) {
  struct stat st {};
  ::stat(file.c_str(), &st);
  return st.st_mode & 07777;
}

// A replaced file keeps its permission bits; a new one gets 0666 less the umask.
TEST(ReplaceFile, KeepsTheModeOfTheFileItReplaces) {
  struct Case {
    bool existed;
    mode_t mode;   // of the old file
    mode_t umask;  // in force while writing
    mode_t expected;
  } cases[] = {
      {true, 0600, 022, 0600}, {true, 0640, 022, 0640}, {true, 0444, 077, 0444},
      {true, 0666, 022, 0666}, {false, 0, 022, 0644},   {false, 0, 077, 0600},
  };
  for (const Case& c : cases) {
    test::TempFolder folder;
    if (c.existed) {
      folder.Write("PLAN", "old");
      ::chmod((folder / "PLAN").c_str(), c.mode);
    }
    mode_t was = ::umask(c.umask);
    IoStatus st = ReplaceFile(folder / "PLAN", "new");
    ::umask(was);
    ASSERT_TRUE(st) << st.message;
    EXPECT_EQ(ModeOf(folder / "PLAN"), c.expected) << std::oct << c.mode << " " << c.umask;
  }
}

// Owner and group are kept where the process may set them: as root, always.
TEST(ReplaceFile, KeepsOwnerAndGroupWhereAllowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another owner";
  test::TempFolder folder;
  folder.Write("PLAN", "old");
  ASSERT_EQ(::chown((folder / "PLAN").c_str(), 4321, 4322), 0);
  ASSERT_TRUE(ReplaceFile(folder / "PLAN", "new"));
  struct stat st {};
  ::stat((folder / "PLAN").c_str(), &st);
  EXPECT_EQ(st.st_uid, 4321u);
  EXPECT_EQ(st.st_gid, 4322u);
}

// A symbolic link is replaced at its target, beside which the temporary file is made: the link
// survives. A link that leads nowhere and links that form a loop are refused, nothing written.
TEST(ReplaceFile, FollowsSymbolicLinksToTheirTarget) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> links;  // name in the data folder -> to
    bool replaced;
    const char* message;
  } cases[] = {
      {"relative link", {{"PLAN", "../shared/PLAN"}}, true, ""},
      {"chain of links", {{"PLAN", "LINK2"}, {"LINK2", "../shared/PLAN"}}, true, ""},
      {"link leads nowhere",
       {{"PLAN", "../shared/GONE"}},
       false,
       "cannot write PLAN: its link leads nowhere"},
      {"loop",
       {{"PLAN", "LINK2"}, {"LINK2", "PLAN"}},
       false,
       "cannot write PLAN: its links form a loop"},
  };
  for (const Case& c : cases) {
    test::TempFolder root;
    std::filesystem::create_directory(root / "data");
    std::filesystem::create_directory(root / "shared");
    root.Write("shared/PLAN", "old");
    ::chmod((root / "shared/PLAN").c_str(), 0600);
    for (const auto& [name, to] : c.links)
      std::filesystem::create_symlink(to, root / "data" / name);
    IoStatus st = ReplaceFile(root / "data/PLAN", "new");
    EXPECT_EQ(st.ok, c.replaced) << c.what;
    EXPECT_EQ(st.message, c.message) << c.what;
    EXPECT_TRUE(std::filesystem::is_symlink(root / "data/PLAN")) << c.what;
    EXPECT_EQ(root.Read("shared/PLAN"), c.replaced ? "new" : "old") << c.what;
    EXPECT_EQ(ModeOf(root / "shared/PLAN"), 0600u) << c.what;
    EXPECT_FALSE(root.Exists("shared/GONE")) << c.what;
    for (const char* tmp : {"data/PLAN.tmp", "shared/PLAN.tmp", "data/LINK2.tmp"})
      EXPECT_FALSE(root.Exists(tmp)) << c.what << " left " << tmp;
  }
}

}  // namespace
}  // namespace fl
