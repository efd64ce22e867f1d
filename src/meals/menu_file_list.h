#pragma once
// The menu files offered at the start of food analysis: the names of the ordinary files of the
// working folder that match "*.MNU", in the order the directory gives them, shown 20 to a page in
// a frame at the top left of the screen.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace fl {

inline constexpr size_t kMaxMenuFiles = 100;
inline constexpr size_t kMenuNameWidth = 12;  // each name is held blank-padded to 12 characters
inline constexpr int kMenuListRows = 20;

// Names of the regular files ending in ".MNU" (capitals, as the program writes them), at most
// 100, each padded to 12 characters. Hidden files, directories and names longer than 12
// characters (which the list's field could not hold) are left out. An unreadable folder gives
// an empty list.
std::vector<std::string> ListMenuFiles(const std::filesystem::path& folder);

// Removes the NAME.MNU.tmp files a crash while saving left behind (plain files only: a link or a
// folder of that name is not ours to remove). Saving makes its temporary file afresh anyway; this
// keeps the folder clean when a menu of that name is never saved again. Done under the folder's
// lock, and not at all while another copy of the program holds it.
void RemoveStaleMenuTemporaries(const std::filesystem::path& folder);

// A listed name without its padding blanks: the file to open.
std::string_view MenuFileName(std::string_view listed);

// Where the list stands: the page (offset 0, 20, 40 ...) and the position on it (1..20).
struct MenuListPlace {
  int offset = 0;
  int position = 1;
  bool operator==(const MenuListPlace&) const = default;
};

// Brings a place back onto the list after Up or Down moved its position: above the first name of
// a page to the first name of the previous page (or stays on name 1), below the 20th to the next
// page, past the last name to the first page.
MenuListPlace SettleMenuListPlace(MenuListPlace place, int names);

// Draws one page of names at (r + 1, 2), blanks below the last name; the name at `position` is
// highlighted (none when it is 0).
void ShowMenuListPage(Console& con, const std::vector<std::string>& names, MenuListPlace place);

}  // namespace fl
