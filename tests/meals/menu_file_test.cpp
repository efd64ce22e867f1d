// Menu files: the text written for a meal, byte for byte; reading it back; every kind of damage
// refused with the meal left as it was; the whole-file replacement.
#include "meals/menu_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace fl {
namespace {

using test::TempFolder;

// The record count given to parsing: records from 1 to this value are accepted, so 1001 is
// refused.
constexpr long kLastRecord = 1000;

// Items are stored from index 1 on. The description and the 12 are filler, since only record and
// amount go into the file.
MealMenu Menu(std::string date, std::vector<std::pair<long, float>> items) {
  MealMenu menu;
  menu.dateText = std::move(date);
  for (const auto& [record, amount] : items) {
    ++menu.count;
    menu.items[menu.count] = MealItem{record, amount, "SOME FOOD", 12};
  }
  return menu;
}

TEST(MenuFileText, IsWrittenByteForByte) {
  struct Case {
    const char* what;
    MealMenu menu;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"two tablespoons of record 57", Menu("04-01-1989", {{57, 2 * 0.5f}}),
       "1,\"04-01-1989\"\r\n57,1\r\n"},
      {"one teaspoon", Menu("12-31-1999", {{57, 0.1666667f}}),
       "1,\"12-31-1999\"\r\n57,.1666667\r\n"},
      {"100 grams", Menu("01-02-2003", {{9, 100 * 0.035f}}), "1,\"01-02-2003\"\r\n9,3.5\r\n"},
      {"three items", Menu("04-01-1989", {{57, 8}, {412, 0.5f}, {988, 3.5f}}),
       "3,\"04-01-1989\"\r\n57,8\r\n412,.5\r\n988,3.5\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(MenuFileText(c.menu), c.text) << c.what;
}

TEST(MenuFileText, ReadsBackAsWritten) {
  MealMenu written = Menu("04-01-1989", {{57, 8}, {412, 0.5f}, {988, 0.1666667f}, {3, 35}});
  std::optional<MenuFileContent> read = ParseMenuFile(MenuFileText(written), kLastRecord);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->count, 4);
  EXPECT_EQ(read->dateText, "04-01-1989");
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(read->items[i].record, written.items[i].record) << i;
    EXPECT_EQ(read->items[i].amount, written.items[i].amount) << i;
  }
}

// Every variant must still give a count of 2, the same date text, record 57 first and 0.5 for the
// second amount. A leading 0, 5E-1 and 57. all read as the same numbers.
TEST(ParseMenuFile, TakesWhatTheFieldSyntaxAllows) {
  struct Case {
    const char* what;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"line feeds alone", "2,\"04-01-1989\"\n57,8\n412,.5\n"},
      {"a lone CR after the last line", "2,\"04-01-1989\"\r\n57,8\r\n412,.5\r"},
      {"blanks around the fields", "2, \"04-01-1989\"\r\n 57 , 8\r\n412,0.5 \r\n"},
      {"lines after the last item", "2,\"04-01-1989\"\r\n57,8\r\n412,.5\r\n\r\nnotes\r\n"},
      {"a date without quotes", "2,04-01-1989\r\n57,8\r\n412,.5\r\n"},
      {"whole numbers with a point", "2.0,\"04-01-1989\"\r\n57.,8\r\n412,5E-1\r\n"},
  };
  for (const Case& c : cases) {
    std::optional<MenuFileContent> read = ParseMenuFile(c.text, kLastRecord);
    ASSERT_TRUE(read) << c.what;
    EXPECT_EQ(read->count, 2) << c.what;
    EXPECT_EQ(read->dateText, "04-01-1989") << c.what;
    EXPECT_EQ(read->items[1].record, 57) << c.what;
    EXPECT_EQ(read->items[2].amount, 0.5f) << c.what;
  }
}

// A count must be a whole number from 1 to 16 with that many item lines after it. The date text
// may be at most 10 characters, with matched quotes or none. Records must be whole numbers from 1
// to kLastRecord, and amounts finite numbers from 0.1 to 35. A file longer than kMaxMenuFileBytes
// is refused even when its menu part is good.
TEST(ParseMenuFile, RefusesEveryKindOfDamage) {
  struct Case {
    const char* what;
    std::string text;
  };
  const std::string date = "\"04-01-1989\"";
  const std::vector<Case> cases = {
      {"empty file", ""},
      {"count 0", "0," + date + "\r\n"},
      {"count 17", "17," + date + "\r\n" +
                       [] {
                         // Seventeen valid item lines, so the count of 17 alone is what gets this
                         // case refused.
                         std::string items;
                         for (int i = 0; i < 17; ++i) items += "1,1\r\n";
                         return items;
                       }()},
      {"count not whole", "1.5," + date + "\r\n57,8\r\n57,8\r\n"},
      {"count negative", "-1," + date + "\r\n57,8\r\n"},
      {"count not a number", "one," + date + "\r\n57,8\r\n"},
      {"no date", "1\r\n57,8\r\n"},
      {"date with an open quote", "1,\"04-01-1989\r\n57,8\r\n"},
      {"date too long for the heading", "1,\"04-01-1989 AND MORE\"\r\n57,8\r\n"},
      {"a quote inside the date text", "1,04-01\"1989\r\n57,8\r\n"},
      {"three fields on line 1", "1," + date + ",7\r\n57,8\r\n"},
      {"fewer lines than the count", "3," + date + "\r\n57,8\r\n412,.5\r\n"},
      {"an empty item line", "2," + date + "\r\n\r\n57,8\r\n"},
      {"one field on an item line", "1," + date + "\r\n57\r\n"},
      {"three fields on an item line", "1," + date + "\r\n57,8,9\r\n"},
      {"record 0", "1," + date + "\r\n0,8\r\n"},
      {"record beyond the food file", "1," + date + "\r\n1001,8\r\n"},
      {"record not whole", "1," + date + "\r\n57.5,8\r\n"},
      {"record negative", "1," + date + "\r\n-57,8\r\n"},
      {"record huge", "1," + date + "\r\n1E+30,8\r\n"},
      {"amount below 0.1 ounce", "1," + date + "\r\n57,.09\r\n"},
      {"amount zero", "1," + date + "\r\n57,0\r\n"},
      {"amount negative", "1," + date + "\r\n57,-1\r\n"},
      {"amount above 35 ounces", "1," + date + "\r\n57,35.1\r\n"},
      {"amount beyond the number range", "1," + date + "\r\n57,1E+39\r\n"},
      {"amount not a number", "1," + date + "\r\n57,nan\r\n"},
      {"amount infinite", "1," + date + "\r\n57,inf\r\n"},
      {"two numbers in a field", "1," + date + "\r\n57,8 9\r\n"},
      {"amount missing", "1," + date + "\r\n57,\r\n"},
      {"a good menu with a long tail",
       "1," + date + "\r\n57,8\r\n" + std::string(kMaxMenuFileBytes, ' ')},
  };
  for (const Case& c : cases) EXPECT_FALSE(ParseMenuFile(c.text, kLastRecord)) << c.what;
}

// The bounds themselves are accepted: an empty quoted date text, an amount of exactly 0.1 and
// record 1000, which equals kLastRecord.
TEST(ParseMenuFile, AcceptsTheLimitsThemselves) {
  std::optional<MenuFileContent> read = ParseMenuFile("2,\"\"\r\n1,.1\r\n1000,35\r\n", kLastRecord);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->dateText, "");
  EXPECT_EQ(read->items[1].amount, 0.1f);
  EXPECT_EQ(read->items[2].record, 1000);
}

// Every prefix that ends before the last amount starts is refused. A cut right after 988, leaves
// an empty amount, and shorter cuts leave too few item lines or a damaged field.
TEST(ParseMenuFile, RefusesAFileCutBeforeItsLastAmount) {
  const std::string good = "3,\"04-01-1989\"\r\n57,8\r\n412,.5\r\n988,3.5\r\n";
  const size_t lastAmount = good.find("3.5\r\n");
  for (size_t length = 0; length < lastAmount; ++length)
    EXPECT_FALSE(ParseMenuFile(good.substr(0, length), kLastRecord)) << length;
}

// The last line may lack its line end: its amount ends with the text, as any number field does.
TEST(ParseMenuFile, ReadsALastLineWithoutItsEnd) {
  struct Case {
    std::string text;
    float lastAmount;
  } cases[] = {
      {"2,\"04-01-1989\"\r\n57,8\r\n988,3.5", 3.5f},
      {"2,\"04-01-1989\"\r\n57,8\r\n988,3", 3.0f},
      {"2,\"04-01-1989\"\n57,8\n988,.5 ", 0.5f},
  };
  // Without a final line end, the last amount runs to the end of the text, and a trailing blank is
  // allowed.
  for (const Case& c : cases) {
    std::optional<MenuFileContent> read = ParseMenuFile(c.text, kLastRecord);
    ASSERT_TRUE(read) << c.text;
    EXPECT_EQ(read->items[2].record, 988) << c.text;
    EXPECT_EQ(read->items[2].amount, c.lastAmount) << c.text;
  }
}

// Each byte is replaced in turn by each of 11 characters. A damaged file may still parse, but
// whatever it gives must keep every limit: count 1 to kMaxMealItems, date text of at most 10
// characters, record 1 to kLastRecord, and amount kLeastMenuAmount to kMostMenuAmount.
TEST(ParseMenuFile, AFlippedByteIsRefusedOrGivesValuesWithinTheLimits) {
  const std::string good = "3,\"04-01-1989\"\r\n57,8\r\n412,.5\r\n988,3.5\r\n";
  for (size_t at = 0; at < good.size(); ++at) {
    for (char flipped : {'\0', '\r', '\n', ',', '"', '-', '.', 'E', '9', ' ', '\xff'}) {
      std::string damaged = good;
      damaged[at] = flipped;
      std::optional<MenuFileContent> read = ParseMenuFile(damaged, kLastRecord);
      if (!read) continue;
      ASSERT_GE(read->count, 1) << at << flipped;
      ASSERT_LE(read->count, kMaxMealItems) << at << flipped;
      EXPECT_LE(read->dateText.size(), 10u) << at << flipped;
      for (int i = 1; i <= read->count; ++i) {
        EXPECT_GE(read->items[i].record, 1) << at << flipped;
        EXPECT_LE(read->items[i].record, kLastRecord) << at << flipped;
        EXPECT_GE(read->items[i].amount, kLeastMenuAmount) << at << flipped;
        EXPECT_LE(read->items[i].amount, kMostMenuAmount) << at << flipped;
      }
    }
  }
}

// A successful read replaces the whole meal: three items become the file's two, and countRead
// records the count the file gave.
TEST(ReadMenuFile, FillsTheMealAndTheCountRead) {
  TempFolder dir;
  dir.Write("LUNCH.MNU", "2,\"04-01-1989\"\r\n57,8\r\n412,.5\r\n");
  MealMenu menu = Menu("09-09-2009", {{1, 1}, {2, 2}, {3, 3}});
  ASSERT_TRUE(ReadMenuFile(dir / "LUNCH.MNU", kLastRecord, menu));
  EXPECT_EQ(menu.count, 2);
  EXPECT_EQ(menu.countRead, 2);
  EXPECT_EQ(menu.dateText, "04-01-1989");
  EXPECT_EQ(menu.items[1].record, 57);
  EXPECT_EQ(menu.items[1].amount, 8.0f);
  EXPECT_EQ(menu.items[2].record, 412);
  EXPECT_EQ(menu.items[2].amount, 0.5f);
}

// A file too short for its count, one over the size limit, a directory, a named pipe and a missing
// name all fail. In each case count, date text and items stay as they were, and countRead stays 0.
TEST(ReadMenuFile, LeavesTheMealAsItWasWhenItCannotRead) {
  TempFolder dir;
  dir.Write("SHORT.MNU", "3,\"04-01-1989\"\r\n57,8\r\n");
  dir.Write("BIG.MNU", "1,\"04-01-1989\"\r\n57,8\r\n" + std::string(kMaxMenuFileBytes, 'x'));
  std::filesystem::create_directory(dir / "DIR.MNU");
  // mkfifo makes a named pipe, which is not a regular file; the test stops if it cannot be
  // created.
  ASSERT_EQ(::mkfifo((dir / "FIFO.MNU").c_str(), 0600), 0);
  const MealMenu before = Menu("09-09-2009", {{1, 1}, {2, 2}});
  for (const char* name : {"SHORT.MNU", "BIG.MNU", "DIR.MNU", "FIFO.MNU", "GONE.MNU"}) {
    MealMenu menu = before;
    EXPECT_FALSE(ReadMenuFile(dir / name, kLastRecord, menu)) << name;
    EXPECT_EQ(menu.count, before.count) << name;
    EXPECT_EQ(menu.countRead, 0) << name;
    EXPECT_EQ(menu.dateText, before.dateText) << name;
    EXPECT_EQ(menu.items, before.items) << name;
  }
}

// The old three-item file is fully replaced by the one-item text, and no temporary file is left
// behind.
TEST(WriteMenuFile, ReplacesTheWholeFile) {
  TempFolder dir;
  dir.Write("LUNCH.MNU", "3,\"01-01-1980\"\r\n1,1\r\n2,2\r\n3,3\r\n");
  ASSERT_TRUE(WriteMenuFile(dir / "LUNCH.MNU", Menu("04-01-1989", {{57, 1}})));
  EXPECT_EQ(dir.Read("LUNCH.MNU"), "1,\"04-01-1989\"\r\n57,1\r\n");
  EXPECT_FALSE(dir.Exists("LUNCH.MNU.tmp"));
}

TEST(WriteMenuFile, AFailedWriteLeavesTheOldFile) {
  TempFolder dir;
  const std::string old = "3,\"01-01-1980\"\r\n1,1\r\n2,2\r\n3,3\r\n";
  dir.Write("LUNCH.MNU", old);
  // The temporary file cannot be made: the write fails before the old file is touched.
  std::filesystem::create_directory(dir / "LUNCH.MNU.tmp");
  // The failure comes back as a false status, and the old content is read back unchanged.
  IoStatus st = WriteMenuFile(dir / "LUNCH.MNU", Menu("04-01-1989", {{57, 1}}));
  EXPECT_FALSE(st);
  EXPECT_EQ(dir.Read("LUNCH.MNU"), old);
}

}  // namespace
}  // namespace fl
