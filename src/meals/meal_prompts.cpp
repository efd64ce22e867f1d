/*
 * Repeats a yes/no question for as long as the answer is Esc; any other answer returns whether it
 * is yes.
 */
#include "meals/meal_prompts.h"

#include "console/entry_fields.h"

namespace fl {

bool AskUntilYesOrNo(Console& con, int row, int column, std::string_view question,
                     int answerColumn) {
  for (;;) {
    const std::string& answer = AskYesNoAt(con, row, column, question, answerColumn);
    if (!IsEsc(answer)) return IsYes(answer);
  }
}

}  // namespace fl
