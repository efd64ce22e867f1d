/*
 * Lists the menu files and pages through them. ListMenuFiles scans the folder once into
 * blank-padded names. SettleMenuListPlace keeps a page offset and a highlighted position in range
 * after Up or Down, and ShowMenuListPage draws one page from those two values. MenuFileName strips
 * the padding to give back the file name to open. RemoveStaleMenuTemporaries clears leftover
 * temporaries while holding the folder lock.
 */
#include "meals/menu_file_list.h"

#include <algorithm>
#include <system_error>

#include "meals/menu_file.h"
#include "storage/folder_lock.h"

namespace fl {
namespace {

bool IsListedMenuName(std::string_view name) {
  constexpr std::string_view extension = kMenuExtension;
  // The comparison is case-sensitive, so "lunch.mnu" is left out. "LUNCH.MNU" (9 characters) is
  // kept, while "BREAKFAST1.MNU" (14) is too long for the field.
  return name.size() <= kMenuNameWidth && name.size() > extension.size() && name.front() != '.' &&
         name.substr(name.size() - extension.size()) == extension;
}

}  // namespace

std::vector<std::string> ListMenuFiles(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  // Passing an error_code stops the scan at an unreadable entry instead of throwing; the names
  // gathered so far are still returned.
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    const std::string name = entries->path().filename().string();
    std::error_code statError;
    // An entry whose type cannot be read is skipped rather than throwing.
    if (!IsListedMenuName(name) || !entries->is_regular_file(statError)) continue;
    // "LUNCH.MNU" gets 3 blanks to reach width 12; the length check above keeps the count from
    // going negative.
    names.push_back(name + std::string(kMenuNameWidth - name.size(), ' '));
    if (names.size() == kMaxMenuFiles) break;
  }
  return names;
}

void RemoveStaleMenuTemporaries(const std::filesystem::path& folder) {
  constexpr std::string_view suffix = ".MNU.tmp";
  // While another copy holds the lock, a temporary file may be its menu being saved.
  FolderLock lock(folder);
  // Without the lock, nothing is removed.
  if (!lock) return;
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    const std::string name = entries->path().filename().string();
    std::error_code statError;
    // symlink_status keeps a link of that name from being followed; a failed removal is ignored.
    if (name.size() > suffix.size() && name.ends_with(suffix) &&
        entries->symlink_status(statError).type() == std::filesystem::file_type::regular)
      std::filesystem::remove(entries->path(), statError);
  }
}

std::string_view MenuFileName(std::string_view listed) {
  // "LUNCH.MNU   " gives "LUNCH.MNU" and an all-blank name gives an empty view; either way the
  // result points into `listed`.
  size_t last = listed.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view() : listed.substr(0, last + 1);
}

// With 45 names, {20, 21} becomes {40, 1}, and {40, 6} (name 46) falls back to {0, 1}; Up from
// {20, 0} gives {0, 1}.
MenuListPlace SettleMenuListPlace(MenuListPlace place, int names) {
  if (place.position < 1) {
    if (place.offset > 0) place.offset -= kMenuListRows;
    place.position = 1;
  } else if (place.position > kMenuListRows && place.offset + kMenuListRows < names) {
    place.offset += kMenuListRows;
    place.position = 1;
  } else if (place.position + place.offset > names) {
    place = MenuListPlace{};
  }
  return place;
}

void ShowMenuListPage(Console& con, const std::vector<std::string>& names, MenuListPlace place) {
  // A list shorter than a page draws only its own rows; on a later page, rows past the last name
  // come out blank.
  const int rows = std::min(int(names.size()), kMenuListRows);
  const std::string blank(kMenuNameWidth, ' ');
  for (int r = 1; r <= rows; ++r) {
    const size_t n = size_t(place.offset + r);
    const std::string& text = n <= names.size() ? names[n - 1] : blank;
    con.PlaceCursor(r + 1, 2);
    if (r == place.position) {
      con.WriteHighlighted(text);
    } else {
      con.WriteText(text);
    }
  }
}

}  // namespace fl
