// The list of menu files: which files are listed, in what form, and how Up and Down page it.
#include "meals/menu_file_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace fl {
namespace {

using test::TempFolder;

// The names the directory gives, in its order, that the list should hold.
std::vector<std::string> DirectoryOrder(const TempFolder& dir,
                                        const std::vector<std::string>& want) {
  // Walks the folder in directory_iterator order and keeps only the wanted names, each padded with
  // blanks to 12 characters. The expected list therefore follows the directory's own order, not a
  // sorted one.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    std::string name = entry.path().filename().string();
    if (std::find(want.begin(), want.end(), name) != want.end())
      names.push_back(name + std::string(12 - name.size(), ' '));
  }
  return names;
}

// Listed names end in an upper-case .MNU, are at most 12 characters long and may hold a further
// dot. Names that are too long, begin with a dot or have an empty stem are left out. So are other
// extension cases, .tmp files and names with no extension, and folders and dangling links named
// .MNU are skipped as well.
TEST(ListMenuFiles, ListsOrdinaryMenuFilesInDirectoryOrderPadded) {
  TempFolder dir;
  const std::vector<std::string> listed = {"BREAKFST.MNU", "BACKUP.MNU", "A.MNU", "x.y.MNU"};
  for (const std::string& name : listed) dir.Write(name, "1,\"01-01-1990\"\r\n1,1\r\n");
  for (const char* name : {"LONGERNAME.MNU", ".HIDDEN.MNU", ".MNU", "lunch.mnu", "LUNCH.Mnu",
                           "LUNCH.MNU.tmp", "MNU", "FLFOOD.DAT"})
    dir.Write(name, "1,\"01-01-1990\"\r\n1,1\r\n");
  std::filesystem::create_directory(dir / "FOLDER.MNU");
  std::filesystem::create_symlink(dir / "nowhere", dir / "DANGLING.MNU");

  const std::vector<std::string> names = ListMenuFiles(dir.path());
  EXPECT_EQ(names, DirectoryOrder(dir, listed));
  EXPECT_EQ(names.size(), listed.size());
}

// Of 105 menu files only 100 names are listed, whichever the directory gives first.
TEST(ListMenuFiles, HoldsAtMostAHundredNames) {
  TempFolder dir;
  for (int i = 0; i < 105; ++i) dir.Write("M" + std::to_string(i) + ".MNU", "");
  EXPECT_EQ(ListMenuFiles(dir.path()).size(), 100u);
}

// A folder that does not exist gives an empty list rather than an error.
TEST(ListMenuFiles, AMissingFolderListsNothing) {
  TempFolder dir;
  EXPECT_TRUE(ListMenuFiles(dir / "gone").empty());
}

// Only plain files named like a menu with .tmp after it are removed. Other .tmp files stay, as do
// a directory and a symbolic link with the menu temporary name. The menu a link points to is not
// touched.
TEST(RemoveStaleMenuTemporaries, RemovesOnlyPlainMenuTemporaries) {
  TempFolder dir;
  dir.Write("LUNCH.MNU", "kept");
  dir.Write("LUNCH.MNU.tmp", "left by a crash");
  dir.Write("JOHN.tmp", "a dieter's, not ours");
  std::filesystem::create_directory(dir / "FOLDER.MNU.tmp");
  std::filesystem::create_symlink(dir / "LUNCH.MNU", dir / "LINK.MNU.tmp");

  RemoveStaleMenuTemporaries(dir.path());

  EXPECT_FALSE(dir.Exists("LUNCH.MNU.tmp"));
  EXPECT_EQ(dir.Read("LUNCH.MNU"), "kept");
  EXPECT_TRUE(dir.Exists("JOHN.tmp"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "FOLDER.MNU.tmp"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "LINK.MNU.tmp"));
}

TEST(MenuFileName, DropsThePadding) {
  EXPECT_EQ(MenuFileName("A.MNU       "), "A.MNU");
  EXPECT_EQ(MenuFileName("BREAKFST.MNU"), "BREAKFST.MNU");
}

// Names are shown 20 to a page, and a place is the offset of the page's first name plus a position
// on the page from 1 to 20. Position 0 or 21 is a move off the page. Down past the last name wraps
// to name 1. Up off a page goes to the first name of the page before, so offset 40 position 0
// settles at 20 and 1.
TEST(SettleMenuListPlace, PagesAsUpAndDownAsk) {
  struct Case {
    const char* what;
    int names;
    MenuListPlace moved;
    MenuListPlace settled;
  };
  const std::vector<Case> cases = {
      {"Up on name 1 stays there", 25, {0, 0}, {0, 1}},
      {"Down within the page", 25, {0, 7}, {0, 7}},
      {"Down on name 20 shows the next page", 25, {0, 21}, {20, 1}},
      {"Down past name 25 returns to name 1", 25, {20, 6}, {0, 1}},
      {"Up on name 21 goes to name 1, not 20", 25, {20, 0}, {0, 1}},
      {"Down past the last of 2 names", 2, {0, 3}, {0, 1}},
      {"Down on name 20 of exactly 20", 20, {0, 21}, {0, 1}},
      {"Up on name 41 goes to name 21", 45, {40, 0}, {20, 1}},
      {"Down on name 40 of 45", 45, {20, 21}, {40, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(SettleMenuListPlace(c.moved, c.names), c.settled) << c.what;
}

}  // namespace
}  // namespace fl
