#pragma once
// Meal menu files: a planned meal kept between runs in a small text file of the working folder,
// named by the user (1 to 8 letters or digits and ".MNU") or "BACKUP.MNU".
//
// Lines end in CR LF; fields are comma-separated, the text field quoted, numbers as number text
// without blanks (".5", "57", ".1666667"):
//
//   line 1            count (1..16), "date text" (the menu's MM-DD-YYYY date, quoted)
//   lines 2..count+1  record number in FLFOOD.DAT, amount in ounces
//
//   3,"04-01-1989"
//   57,8
//   412,.5
//   988,3.5
//
// Only record numbers and amounts are stored: descriptions and calories are rebuilt from the food
// file after reading (RecomputeMeal), and the measure word the user typed is not kept.
//
// Reading refuses the whole file (nothing reaches the meal) when the count is not a whole number
// from 1 to 16, a line is missing or is not two fields, a record number is not whole or lies
// beyond any record a food database can hold, an amount is not a number from 0.1 to 35 ounces,
// the date text is longer than 10 characters or holds a double quote, or the file is larger than
// any menu the program writes. The last line may lack its line end. Lines after the last item are
// ignored. A record beyond the database as it now stands (a food of the user's since deleted)
// becomes an item with a blank description and zero values (FoodFile::Read gives no food).
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "meals/meal_menu.h"
#include "storage/io_status.h"

namespace fl {

inline constexpr char kMenuExtension[] = ".MNU";
inline constexpr char kBackupMenuName[] = "BACKUP.MNU";
// A full menu of 16 items with long number texts stays under 600 bytes; anything much larger is
// not a menu file of ours and is refused without being read whole.
inline constexpr size_t kMaxMenuFileBytes = 4096;
inline constexpr float kLeastMenuAmount = 0.1f;  // ounces, the smallest amount MeasureEntry gives
inline constexpr float kMostMenuAmount = 35.0f;  // ounces, one liter
// The highest record number a food database can hold (FL.HDR's value 23 is a signed 16-bit
// number one past it). A menu may name a record beyond the database as it now stands: a food of
// the user's deleted since the menu was saved.
inline constexpr long kLastPossibleFoodRecord = 32766;

// The file's content for a meal: count and date text, then one line per item.
std::string MenuFileText(const MealMenu& menu);

// What a menu file holds: count, date text, and the record numbers and amounts of the items
// (descriptions and calories left empty).
struct MenuFileContent {
  int count = 0;
  std::string dateText;
  std::array<MealItem, kMaxMealItems + 1> items{};  // 1..count
};

// Parses a menu file's text; nullopt when it is refused (see above). `lastRecord` is the last
// food record of the database.
std::optional<MenuFileContent> ParseMenuFile(std::string_view text, long lastRecord);

// Reads a menu file into the meal: count, date text, the items' record numbers and amounts, and
// the count read. False, with the meal untouched, when the file cannot be opened or is refused.
bool ReadMenuFile(const std::filesystem::path& file, long lastRecord, MealMenu& menu);

// Replaces the file with the meal's menu file text as a whole: a crash or a full disk leaves the
// old content or the new, never part of each.
IoStatus WriteMenuFile(const std::filesystem::path& file, const MealMenu& menu);

}  // namespace fl
