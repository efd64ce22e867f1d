#pragma once
// The Y/N questions of the meal planning screens, where Esc asks the question again.
#include <string_view>

#include "console/console.h"

namespace fl {

// Writes the question at (row, column) and reads the answer at (row, answerColumn) until it is
// Y or N (either case); true for Y.
bool AskUntilYesOrNo(Console& con, int row, int column, std::string_view question,
                     int answerColumn);

}  // namespace fl
