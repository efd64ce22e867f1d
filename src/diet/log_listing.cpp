/*
 * Draws the LIST LOG screen. The top shows a heading with the plan's figures. Below it, log
 * records fill rows 11 to 20 a page at a time, each read from the file just before it is drawn.
 * ListLog asks for the name, opens the plan with OpenForReading, and pages until record EntryCount
 * has been drawn or the user presses Esc.
 */
#include "diet/log_listing.h"

#include <string>

#include "console/menus.h"
#include "diet/date_fields.h"
#include "diet/diet_prompts.h"
#include "diet/dieter_files.h"
#include "diet/log_export.h"

namespace fl {
namespace {

// Rows 11 to 20 make ten records to a page.
constexpr int kFirstRow = 11;
constexpr int kLastRow = 20;

void DrawHeading(Console& con, const std::string& name, const DietPlanRecord& plan) {
  con.Normal();
  con.ClearScreen();
  // The second argument is the title's length: the quoted name plus the 24 characters of "PC
  // FOODLEDGER LOG FOR " and its two quotes.
  con.PlaceCursor(1, HeadingColumn(38, int(name.size()) + 24));
  con.WriteHighlighted("PC FOODLEDGER LOG FOR \"" + name + "\"");

  con.WriteAt(3, 15, "SEX ");
  con.WriteText(plan.sex);
  con.WriteText("      AGE");
  WriteNumber(con, plan.age);
  con.WriteText("      HEIGHT");
  WriteNumber(con, plan.height);
  con.WriteText("     FRAME ");
  con.WriteText(plan.frame);

  con.WriteAt(5, 15, "START  DATE ");
  ShowDate(con, 5, 29, plan.start);
  con.WriteAt(5, 43, "START  WEIGHT ");
  WriteNumber(con, plan.startWeight);
  con.WriteAt(6, 15, "TARGET DATE ");
  ShowDate(con, 6, 29, plan.target);
  con.WriteAt(6, 43, "TARGET WEIGHT ");
  WriteNumber(con, plan.targetWeight);

  con.WriteAt(8, 10, "DATE   MAINTENANCE   DIET     ACTUAL   ACTUAL  CALCULATED");
  con.WriteAt(9, 10, "        CALORIES   CALORIES  CALORIES  WEIGHT    WEIGHT");
}

void WriteMaskedAt(Console& con, int row, int column, std::string_view mask, float value) {
  con.PlaceCursor(row, column);
  WriteMasked(con, mask, value);
}

// Record 1 is the registration: no calories eaten. A weight of 0 means no weighing that day.
void DrawRecord(Console& con, int row, long n, const LogEntryRecord& r) {
  ShowDate(con, row, 8, {float(r.month), float(r.day), float(r.year)});
  WriteMaskedAt(con, row, 20, kLogCaloriesMask, r.maintenanceCalories);
  WriteMaskedAt(con, row, 31, kLogCaloriesMask, r.dietCalories);
  // The registration record has no calories eaten, so stars stand in that column.
  if (n == 1) {
    con.WriteAt(row, 41, "****");
  } else {
    WriteMaskedAt(con, row, 41, kLogCaloriesMask, r.caloriesEaten);
  }
  // Stars mark a day with no weighing.
  if (r.actualWeight == 0) {
    con.WriteAt(row, 50, "*****");
  } else {
    WriteMaskedAt(con, row, 50, kLogWeightMask, r.actualWeight);
  }
  WriteMaskedAt(con, row, 60, kLogWeightMask, r.computedWeight);
}

}  // namespace

DietStep ListLog(DietContext& ctx) {
  Console& con = ctx.con;
  // Position 1 highlights REGISTER on return, whatever the outcome.
  ctx.menuPosition = 1;
  std::optional<std::string> name = AskDieterName(con, "LOG NAME:", 30, 40);
  if (!name) return {DietManagerMenu};
  DieterFiles files = DieterFilesFor(ctx.folder, *name);
  std::optional<DietPlanRecord> plan = OpenForReading(con, files, kListedPlanFields);
  if (!plan) return {DietManagerMenu};

  // The opening checked that the log holds EntryCount records, so the last one ends the listing.
  const long entries = EntryCountOf(*plan);
  long n = 1;
  for (;;) {
    DrawHeading(con, *name, *plan);
    // n keeps counting across pages. A page ends at row 20, or earlier when record EntryCount is
    // reached.
    for (int row = kFirstRow; row <= kLastRow; ++row, ++n) {
      LogEntryRecord record;
      // A read failure partway through the listing shows the problem and leaves; pages already
      // shown are not kept.
      if (IoStatus st = ReadLogEntry(files, n, record); !st) {
        ShowFileProblem(con, st.message);
        return {DietManagerMenu};
      }
      DrawRecord(con, row, n, record);
      if (n == entries) {
        con.WriteAt(23, 24, "PRESS ENTER TO RETURN TO MENU");
        con.PlaceCursor(23, 54, true);
        WaitForEnter(con);
        return {DietManagerMenu};
      }
    }
    con.WriteAt(23, 26, "PRESS ENTER TO CONTINUE");
    con.PlaceCursor(23, 50, true);
    // Esc leaves. Enter redraws the heading and shows the next ten records.
    if (WaitForEnterOrEsc(con) == keys::Esc) return {DietManagerMenu};
  }
}

}  // namespace fl
