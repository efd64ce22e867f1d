/*
 * Draws the diet manager's three-item menu in a frame, lets MenuSelect move ctx.menuPosition, and
 * returns the chosen operation as the next trampoline step. Positions 1 to 3 index kItems and
 * kOperations alike, so both arrays must keep the same order.
 */
#include "diet/diet_manager.h"

#include <array>

#include "console/menus.h"
#include "diet/log_listing.h"
#include "diet/progress_update.h"
#include "diet/registration.h"

namespace fl {
namespace {

constexpr std::array<const char*, 3> kItems = {"REGISTER", " UPDATE ", "LIST LOG"};
constexpr std::array<DietStep (*)(DietContext&), 3> kOperations = {RegisterDieter, UpdateDieter,
                                                                   ListLog};

void DrawItems(DietContext& ctx) {
  Console& con = ctx.con;
  con.WriteAt(10, 20, "DIET MANAGER:");
  for (int item = 1; item <= 3; ++item) {
    // Items go on rows 10 to 12, one per position.
    con.PlaceCursor(9 + item, 36);
    if (item == ctx.menuPosition) {
      con.WriteHighlighted(kItems[item - 1]);
    } else {
      con.WriteText(kItems[item - 1]);
    }
  }
}

}  // namespace

DietStep DietManagerMenu(DietContext& ctx) {
  Console& con = ctx.con;
  con.Normal();
  con.ClearScreen();
  DrawFrame(con, 35, 44, 9, 13);
  MenuResult result = kMenuMoved;
  for (;;) {
    // Drawing before the break shows the chosen item highlighted once more before its operation
    // takes over the screen.
    DrawItems(ctx);
    if (result == kMenuChosen) break;
    result = MenuSelect(con, ctx.menuPosition);
    if (result == kMenuLeft) {
      // Position 4 tells the shell that this menu was left.
      ctx.menuPosition = 4;
      return {nullptr};
    }
    // A position below 1 wraps to 3 and one above 3 wraps to 1, so kOperations is always indexed
    // within range.
    if (ctx.menuPosition < 1) ctx.menuPosition = 3;
    if (ctx.menuPosition > 3) ctx.menuPosition = 1;
  }
  return {kOperations[ctx.menuPosition - 1]};
}

void RunDietManager(DietContext& ctx) {
  RunSteps(ctx, DietStep{DietManagerMenu});
}

}  // namespace fl
