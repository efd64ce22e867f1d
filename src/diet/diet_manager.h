#pragma once
// The diet manager: its menu (REGISTER, UPDATE, LIST LOG) and the dispatch to the three
// operations. The screens run as a trampoline: the menu returns the chosen operation and every
// operation returns the menu, so nothing nests however long the user stays.
#include <filesystem>

#include "console/console.h"
#include "console/trampoline.h"
#include "diet/diet_state.h"

namespace fl {

struct DietContext {
  Console& con;
  std::filesystem::path folder;  // where the dieters' files live
  int& menuPosition;             // the main menu's variable, shared with this menu
  DietState& state;
  float offeredCalories;  // the calories of the meal planned last in this run
};

using DietStep = Step<DietContext>;

// Runs the diet manager menu from `menuPosition` (the shell sets 1) until the user leaves it with
// Esc; `menuPosition` is then 4.
void RunDietManager(DietContext& ctx);

// The menu screen: clears the screen, lets the user choose, returns the operation chosen (or the
// end of the chain after Esc).
DietStep DietManagerMenu(DietContext& ctx);

}  // namespace fl
