#pragma once
// The prompts and messages the three diet operations share: the name prompt on row 20 below the
// menu, the notices on rows 22 and 23, and the opening of an existing dieter's files.
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "diet/dieter_files.h"

namespace fl {

// Writes the prompt at (20, promptColumn) and reads the name at (20, entryColumn); nullopt after
// Esc.
std::optional<std::string> AskDieterName(Console& con, std::string_view prompt, int promptColumn,
                                         int entryColumn);

// Blanks columns 1..79 of a row in the colours in force.
void ClearRow(Console& con, int row);

// "PRESS ENTER TO CONTINUE." on row 23 and a wait for Enter.
void ClosingPrompt(Console& con);

// A problem with a dieter's files: rows 22 and 23 are cleared, the message is centred on row 22,
// then the closing prompt.
void ShowFileProblem(Console& con, std::string_view message);

// Opening for UPDATE and LIST LOG; shows why when the dieter cannot be used (no plan file, or a
// damaged one) and returns nullopt. `seen` receives the plan file as read, for a later save.
std::optional<DietPlanRecord> OpenForReading(Console& con, const DieterFiles& files, int fieldCount,
                                             PlanView* seen = nullptr);

// Column for a heading of `width` columns that starts at `centre` − INT(width / 2).
inline int HeadingColumn(int centre, int width) {
  return centre - width / 2;
}

}  // namespace fl
