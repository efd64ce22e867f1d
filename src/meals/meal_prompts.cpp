#include "meals/meal_prompts.h"

#include "console/entry_fields.h"

namespace fl {

bool AskUntilYesOrNo(Console& con, int row, int column, std::string_view question,
                     int answerColumn) {
  for (;;) {
    con.WriteAt(row, column, question);
    con.promptRow = row;
    con.promptColumn = answerColumn;
    const std::string& answer = AskYesNo(con);
    if (!IsEsc(answer)) return IsYes(answer);
  }
}

}  // namespace fl
