#include "meals/menu_file_dialog.h"

#include <string>
#include <system_error>

#include "console/entry_fields.h"
#include "console/menus.h"
#include "meals/food_analysis.h"
#include "meals/meal_prompts.h"
#include "meals/menu_file.h"
#include "storage/folder_lock.h"

namespace fl {
namespace {

constexpr int kPromptRow = 23;
constexpr int kMessageWidth = 47;  // columns 1..47: the file name prompt at 48 stays clear

bool FileExists(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(file, error));
}

// Today's date for a menu that changed since it was read or was edited; else its own date.
void SetDateText(FoodAnalysisContext& ctx) {
  MealMenu& menu = ctx.meal.menu;
  if (menu.count != menu.countRead || ctx.planning.editEntered) menu.dateText = ctx.today;
}

// Why the file was not written: another copy was saving, or the write failed.
std::string CannotWrite(const std::string& name, const IoStatus& st) {
  if (st.error == kFilesInUse) return "FILES IN USE: " + name + " NOT WRITTEN.";
  return name + " COULD NOT BE WRITTEN.";
}

// A one-line message on the prompt row that waits for Enter.
void ShowUntilEnter(Console& con, const std::string& message) {
  const std::string line = message + "  PRESS ENTER TO CONTINUE.";
  con.WriteAt(kPromptRow, 1, line);
  con.PlaceCursor(kPromptRow, int(line.size()) + 1, true);
  WaitForEnter(con);
}

// Writes the menu file; ok when the file holds the new menu. A file renamed into place whose
// folder the disk did not confirm holds it too, but the user is told that it may not last.
IoStatus Save(FoodAnalysisContext& ctx, const std::string& name) {
  SetDateText(ctx);
  IoStatus st = WriteMenuFile(ctx.folder / name, ctx.meal.menu);
  if (!st && st.replaced) {
    ShowUntilEnter(ctx.con, name + " SAVED, BUT THE DISK DID NOT CONFIRM IT.");
    return IoStatus::Ok();
  }
  return st;
}

// N at SAVE MENU: BACKUP.MNU, replaced without a question.
void SaveBackup(FoodAnalysisContext& ctx) {
  if (IoStatus st = Save(ctx, kBackupMenuName); !st)
    ShowUntilEnter(ctx.con, CannotWrite(kBackupMenuName, st));
}

// Y at SAVE MENU: a name of the user's. False when the user went back to the SAVE MENU question
// (only possible after a failed write).
bool SaveUnderName(FoodAnalysisContext& ctx) {
  Console& con = ctx.con;
  bool failed = false;
  for (;;) {
    con.WriteAt(kPromptRow, 48, "FILENAME:         ");
    int column = 58;
    // TextEntry takes letters and digits only, so the name cannot leave the folder.
    std::string name = TextEntry(con, kPromptRow, column);
    if (name == kTextCancelled) {
      if (failed) return false;
      continue;
    }
    name += kMenuExtension;
    if (FileExists(ctx.folder / name) &&
        !AskUntilYesOrNo(con, kPromptRow, 1, "FILE ALREADY EXISTS.  REPLACE IT (Y/N)?  ", 41))
      continue;
    IoStatus st = Save(ctx, name);
    if (st) return true;
    std::string message = CannotWrite(name, st);
    message.resize(kMessageWidth, ' ');
    con.WriteAt(kPromptRow, 1, message);
    failed = true;
  }
}

}  // namespace

FoodAnalysisStep SaveMenuDialog(FoodAnalysisContext& ctx) {
  ctx.foods.reset();
  if (ctx.meal.menu.count == 0) return {nullptr};
  for (;;) {
    if (!AskUntilYesOrNo(ctx.con, kPromptRow, 20, "SAVE MENU (Y/N)?   ", 36)) {
      SaveBackup(ctx);
      return {nullptr};
    }
    if (SaveUnderName(ctx)) return {nullptr};
    // Back from a failed write: the question is asked on a clear row, not over the message.
    ctx.con.WriteAt(kPromptRow, 1, std::string(79, ' '));
  }
}

}  // namespace fl
