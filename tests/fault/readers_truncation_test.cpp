// Every reader handed a good file cut short at every length: it refuses the file or reads exactly
// what the whole file holds; it never crashes and never reads something else.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <string>

#include "diet/dieter_files.h"
#include "fooddb/food_file.h"
#include "fooddb/food_index.h"
#include "meals/menu_file.h"
#include "shell/startup.h"
#include "support/temp_folder.h"

namespace fl {
namespace {

const char kPlan[] =
    "\"M\",35,70,\"M\",2447527,1,1,89,180,2447617,4,1,89,165,3236,2652,3,5000,178,1,2500,0\r\n";

std::string Records(std::initializer_list<LogEntryRecord> records) {
  std::string bytes;
  for (const LogEntryRecord& r : records) {
    auto b = EncodeLogEntry(r);
    bytes.append(b.begin(), b.end());
  }
  return bytes;
}

// The first `length` bytes of a shipped data file.
std::string ShippedBytes(const char* name, size_t length) {
  std::ifstream in(std::string(FL_SOURCE_DIR) + "/data/" + name, std::ios::binary);
  std::string bytes(length, '\0');
  in.read(bytes.data(), std::streamsize(length));
  bytes.resize(size_t(in.gcount()));
  return bytes;
}

// A reader: the file's name, a good file, and what the reader makes of a file ("" = refused).
struct Reader {
  const char* name;
  std::string good;
  std::function<std::string(const test::TempFolder&, const std::string& bytes)> read;
};

std::string ReadPlan(const test::TempFolder&, const std::string& bytes) {
  std::optional<DietPlanRecord> plan = ParsePlanLine(bytes, kPlanFields);
  return plan ? PlanLine(*plan) : "";
}

std::string ReadLog(const test::TempFolder& folder, const std::string& bytes) {
  folder.Write("JOHN", kPlan);
  folder.Write("JOHN.LOG", bytes);
  DieterFiles files = DieterFilesFor(folder.path(), "JOHN");
  if (OpenDieter(files, kPlanFields).status != OpenedDieter::Ok) return "";
  std::string read;
  for (long n = 1; n <= 3; ++n) {
    LogEntryRecord r;
    if (!ReadLogEntry(files, n, r)) return "";
    read += Records({r});
  }
  return read;
}

std::string ReadIndex(const test::TempFolder& folder, const std::string& bytes) {
  folder.Write("FL.HDR", bytes);
  try {
    CategoryBounds bounds = LoadCategoryBounds(folder.path());
    std::string read = std::to_string(bounds.End(kCategoryCount));
    for (int n = 2; n <= kCategoryCount; ++n)
      read += ',' + std::to_string(ReadFoodIndexRecord(folder.path(), n)[1]);
    return read;
  } catch (const MissingFile&) {
    return "";
  }
}

std::string ReadFoods(const test::TempFolder& folder, const std::string& bytes) {
  folder.Write(kFoodFileName, bytes);
  CategoryBounds bounds;
  bounds.first.fill(1);
  bounds.first[23] = 6;  // five foods
  try {
    FoodFile file = FoodFile::Open(folder.path(), bounds);
    std::string read;
    for (long n = 1; n <= 5; ++n) {
      std::optional<FoodRecord> food = file.Read(n);
      if (!food) return "";
      read += DescriptionText(*food) + std::to_string(food->calories);
    }
    return read;
  } catch (const MissingFile&) {
    return "";
  }
}

std::string ReadColor(const test::TempFolder& folder, const std::string& bytes) {
  folder.Write("FLCOLOR.DAT", bytes);
  int color = ReadBackgroundColor(folder.path());
  return color == 0 ? "" : std::to_string(color);  // 0 is the colour of a refused file
}

std::string ReadMenu(const test::TempFolder& folder, const std::string& bytes) {
  folder.Write("LUNCH.MNU", bytes);
  MealMenu menu;
  return ReadMenuFile(folder / "LUNCH.MNU", 1000, menu) ? MenuFileText(menu) : "";
}

TEST(Readers, RefuseOrReadWholeAtEveryLength) {
  const Reader readers[] = {
      {"plan", kPlan, ReadPlan},
      {"log",
       Records({{1, 1, 89, 3236, 2652, 0, 180, 180},
                {1, 2, 89, 3236, 2650, 2500, 0, 179.2f},
                {1, 3, 89, 3226, 2640, 2500, 178, 178.4f}}),
       ReadLog},
      {"FL.HDR", ShippedBytes("FL.HDR", 22 * kFoodIndexRecordLength), ReadIndex},
      {"FLFOOD.DAT", ShippedBytes("FLFOOD.DAT", 5 * kFoodRecordLength), ReadFoods},
      {"FLCOLOR.DAT", "4\r\n", ReadColor},
      // The last amount has one digit: cut after it, the line without its end reads the same.
      {"menu file", "4,\"04-01-1989\"\r\n57,8\r\n412,.5\r\n988,.1666667\r\n3,5\r\n", ReadMenu},
  };
  for (const Reader& reader : readers) {
    test::TempFolder folder;
    const std::string whole = reader.read(folder, reader.good);
    ASSERT_NE(whole, "") << reader.name << " refuses its good file";
    int refused = 0;
    for (size_t length = 0; length < reader.good.size(); ++length) {
      std::string read = reader.read(folder, reader.good.substr(0, length));
      EXPECT_TRUE(read.empty() || read == whole) << reader.name << " cut at " << length;
      refused += read.empty();
    }
    EXPECT_GT(refused, 0) << reader.name;
  }
}

// A FIFO in a data file's place is refused at once, never waited on.
TEST(Readers, RefuseFifosWithoutBlocking) {
  test::TempFolder folder;
  for (const char* name : {"FL.HDR", "FLCOLOR.DAT", kFoodFileName})
    ASSERT_EQ(::mkfifo((folder / name).c_str(), 0644), 0);
  EXPECT_EQ(ReadBackgroundColor(folder.path()), 0);
  EXPECT_THROW(LoadCategoryBounds(folder.path()), MissingFile);
  CategoryBounds bounds;
  bounds.first.fill(1);
  EXPECT_THROW(FoodFile::Open(folder.path(), bounds), MissingFile);
}

}  // namespace
}  // namespace fl
