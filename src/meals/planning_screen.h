#pragma once
// The meal planning screen: the meal's items with their amounts and calories on the left, the
// composition of the whole meal (or, in edit mode, of one item) on the right, and the questions
// on row 23: MORE FOOD, EDIT MENU, and in edit mode the item prompt (change an amount, delete
// the item, toggle the panel between the item and the totals, end; Up and Down move between
// items, wrapping around).
#include "console/trampoline.h"

namespace fl {

struct PlanningState {
  bool editEntered = false;       // Y was answered to EDIT MENU since the screen was last entered
  int currentItem = 0;            // the item being edited, 1..count (0 outside edit mode)
  bool editEnded = false;         // E was pressed at the item prompt
  bool panelShowsTotals = false;  // in edit mode: the panel shows the totals, not the item
};

struct FoodAnalysisContext;

// Entered after a food was accepted, after a menu file was read, and on Esc from the category
// selection while the meal has items. Leads to the category selection (more food) or to the
// save dialogue. FLFOOD.DAT must be open in the context.
Step<FoodAnalysisContext> EnterPlanningScreen(FoodAnalysisContext& ctx);

}  // namespace fl
