#pragma once
// Supplement food data management: the user's own foods in category 22, SUPPLEMENTARY FOOD.
// The operation menu offers APPEND (a food at the end), INSERT (a food before a chosen one),
// CHANGE and DELETE (a chosen food; DELETE asks nothing). The screens run as a trampoline over
// SupplementContext: the menu returns the next step of the operation and every operation ends
// back at the menu, so nothing nests however many operations the user makes.
#include <filesystem>
#include <optional>
#include <utility>

#include "console/console.h"
#include "console/trampoline.h"
#include "fooddb/food_file.h"
#include "fooddb/food_index.h"
#include "fooddb/food_record.h"
#include "fooddb/supplement_rewrite.h"

namespace fl {

struct SupplementContext {
  SupplementContext(Console& console, std::filesystem::path workFolder, CategoryBounds& runBounds)
      : con(console), folder(std::move(workFolder)), bounds(runBounds) {}

  Console& con;
  std::filesystem::path folder;          // FLFOOD.DAT, FL.HDR and FLUSER.DAT live here
  CategoryBounds& bounds;                // the whole run's; entry 23 follows every change
  RewriteStepHook beforeWriteStep = {};  // tests stop the program at a write step with it

  // The operation at hand.
  SupplementOperation operation = SupplementOperation::Append;
  long chosen = 0;                // the food picked in the list
  FoodRecord edit;                // the new or changed food
  std::optional<FoodFile> foods;  // FLFOOD.DAT, open only while an operation needs it
};

using SupplementStep = Step<SupplementContext>;

// Runs the supplement screen until the user leaves the operation menu with Esc.
void RunSupplementScreen(SupplementContext& ctx);

// The screen cleared with its title, then the operation menu.
SupplementStep SupplementScreen(SupplementContext& ctx);
SupplementStep OperationMenu(SupplementContext& ctx);

}  // namespace fl
