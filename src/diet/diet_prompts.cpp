/*
 * Screen helpers shared by the diet operations. OpenForReading calls OpenDieter and turns a
 * Missing or Damaged status into a notice followed by the Enter wait, so callers only have to stop
 * when nullopt comes back.
 */
#include "diet/diet_prompts.h"

#include <algorithm>
#include <string>

#include "console/entry_fields.h"
#include "console/menus.h"

namespace fl {
void ClearRow(Console& con, int row) {
  con.WriteAt(row, 1, std::string(79, ' '));
}

std::optional<std::string> AskDieterName(Console& con, std::string_view prompt, int promptColumn,
                                         int entryColumn) {
  con.WriteAt(20, promptColumn, prompt);
  int column = entryColumn;
  std::string name = TextEntry(con, 20, column);
  // TextEntry returns kTextCancelled after Esc, and that becomes nullopt.
  if (name == kTextCancelled) return std::nullopt;
  return name;
}

void ClosingPrompt(Console& con) {
  con.WriteAt(23, 27, "PRESS ENTER TO CONTINUE.");
  con.PlaceCursor(23, 52, true);
  WaitForEnter(con);
}

void ShowFileProblem(Console& con, std::string_view message) {
  ClearRow(con, 22);
  ClearRow(con, 23);
  // For a 40-character message the column is 41 − 20 = 21; std::max keeps messages longer than 80
  // characters from starting left of column 1.
  con.WriteAt(22, std::max(1, 41 - int(message.size()) / 2), message);
  ClosingPrompt(con);
}

std::optional<DietPlanRecord> OpenForReading(Console& con, const DieterFiles& files, int fieldCount,
                                             PlanView* seen) {
  OpenedDieter opened = OpenDieter(files, fieldCount);
  // The plan file as read is handed back even when opening fails.
  if (seen != nullptr) *seen = opened.seen;
  switch (opened.status) {
    case OpenedDieter::Ok:
      return opened.plan;
    case OpenedDieter::Missing:
      con.WriteAt(22, 17, " FILE DOES NOT EXIST. PLEASE REGISTER FIRST.");
      ClosingPrompt(con);
      return std::nullopt;
    case OpenedDieter::Damaged:
      ShowFileProblem(con, opened.message);
      return std::nullopt;
  }
  // Reached only for a status outside the three listed ones.
  return std::nullopt;
}

}  // namespace fl
