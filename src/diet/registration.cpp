/*
 * Runs the REGISTER operation: it asks for a dieter's name, checks whether that name already has a
 * plan file and, if so, asks before replacing it, then greets the user and runs the questionnaire
 * into a DietPlanRecord. The form asks for the person, then the start date and weight, then the
 * target date and weight. It repeats the target part until the daily diet calories fall within
 * limits, and a refused plan reruns the whole form with Enter keeping each answer. On acceptance
 * StartedPlan sets the running totals, and SaveDieter writes the files with the plan view seen at
 * the name check.
 */
#include "diet/registration.h"

#include <string>

#include "console/entry_fields.h"
#include "console/menus.h"
#include "diet/calorie_plan.h"
#include "diet/date_fields.h"
#include "diet/diet_prompts.h"

namespace fl {
namespace {

constexpr int kDateStartColumn = 13;  // the field then lies under "MM/DD/YY" of the prompt
// Upper bound of both weight fields, whose lower bound is 80.
constexpr float kHeaviest = 999.9f;

struct Label {
  int row, column;
  const char* text;
};

// Drawn once per form, before any field; each field's column in the Ask functions sits to the
// right of its label.
constexpr Label kQuestionnaire[] = {
    {4, 7, "PLEASE ANSWER THE FOLLOWING QUESTIONS SO THAT A HISTORY FILE CAN BE"},
    {5, 7, "SET UP WITH THE REQUIRED NUMBER OF DAILY CALORIES TO MEET YOUR GOALS:"},
    {7, 7, "SEX (M/F):"},
    {7, 24, "AGE:"},
    {7, 35, "HEIGHT (INCHES):"},
    {7, 59, "FRAME (S/M/L):"},
    {9, 7, "TODAYS DATE:    MM/DD/YY"},
    {9, 59, "TODAYS WEIGHT:"},
    {12, 7, "TARGET DATE:    MM/DD/YY"},
    {12, 59, "TARGET WEIGHT:"},
};

void Greeting(Console& con, const std::string& name) {
  con.Normal();
  con.ClearScreen();
  // 27 is the length of ", WELCOME TO PC FOODLEDGER!", so the whole heading's width goes to
  // HeadingColumn.
  con.PlaceCursor(2, HeadingColumn(41, int(name.size()) + 27));
  con.WriteHighlighted(name + ", WELCOME TO PC FOODLEDGER!");
}

// Rows 15 and 17 hold the out-of-limits message and the plan's calories.
void ClearResultRows(Console& con) {
  ClearRow(con, 15);
  ClearRow(con, 17);
}

// One number field of the form. False after Esc; Enter alone in Null mode keeps `answer`.
bool AskNumber(Console& con, int row, int column, int digits, NumberKind kind, EntryMode mode,
               float lowest, float highest, float& answer) {
  float value = NumberEntry(con, row, column, digits, kind, mode, lowest, highest);
  if (value == kNumberCancelled) return false;
  // Any other value is a real entry and replaces the earlier answer.
  if (value != kNumberKept) answer = value;
  return true;
}

bool AskChoice(Console& con, int row, int column, std::string_view valid, EntryMode mode,
               std::string& answer) {
  ChoiceEntry(con, row, column, valid, answer, mode);
  // ChoiceEntry leaves the key's result in `answer` itself, so Esc is tested there.
  return !IsEsc(answer);
}

bool AskPerson(Console& con, EntryMode mode, DietPlanRecord& plan) {
  // Short-circuits in field order, so the first Esc skips every later field; age is 12..99 and
  // height 48..96.
  return AskChoice(con, 7, 18, "MmFf", mode, plan.sex) &&
         AskNumber(con, 7, 29, 2, NumberKind::Whole, mode, 12, 99, plan.age) &&
         AskNumber(con, 7, 52, 3, NumberKind::Real, mode, 48, 96, plan.height) &&
         AskChoice(con, 7, 73, "SsMmLl", mode, plan.frame);
}

// A date field run until the date is acceptable; false after Esc.
template <class Acceptable>
bool AskDate(Console& con, DateDigitSlots& slots, int row, CalendarDate& date, Acceptable ok) {
  do {
    int start = kDateStartColumn;
    DateEntry(con, slots, row, start, date);
    // DateEntry reports Esc by setting `start` to -1, which is why `start` is reset on every pass.
    if (start == -1) return false;
  } while (!ok(date));
  return true;
}

bool AskStart(Console& con, DateDigitSlots& slots, EntryMode mode, DietPlanRecord& plan) {
  // A month, day or year of 0 counts as not entered.
  auto complete = [](const CalendarDate& d) { return d.month != 0 && d.day != 0 && d.year != 0; };
  if (!AskDate(con, slots, 10, plan.start, complete)) return false;
  // Must be set before AskTarget, whose check compares against it.
  plan.startDayNumber = DateToDayNumber(plan.start);
  return AskNumber(con, 9, 74, 4, NumberKind::Real, mode, 80, kHeaviest, plan.startWeight);
}

bool AskTarget(Console& con, DateDigitSlots& slots, EntryMode mode, DietPlanRecord& plan) {
  // Stores the day number as it tests, so an accepted target date leaves plan.targetDayNumber set.
  // A start of day 100 accepts 101 or later and asks again on 100.
  auto later = [&plan](const CalendarDate& d) {
    plan.targetDayNumber = DateToDayNumber(d);
    return plan.targetDayNumber >= plan.startDayNumber + 1;
  };
  if (!AskDate(con, slots, 13, plan.target, later)) return false;
  return AskNumber(con, 12, 74, 4, NumberKind::Real, mode, 80, kHeaviest, plan.targetWeight);
}

bool WithinLimits(float diet) {
  // Both ends are excluded: 900 and 10000 are out of limits.
  return 900 < diet && diet < 10000;
}

void ShowOutOfLimits(Console& con, float diet) {
  con.WriteAt(15, 23, "DIET REQUIRES ");
  WriteNumber(con, diet);
  con.WriteText(" CALORIES DAILY.");
  con.WriteAt(17, 17, "THIS IS OUT OF LIMITS.  PRESS ENTER TO TRY AGAIN.");
  con.PlaceCursor(17, 66);
  WaitForEnter(con);
  // Blanks the message so the next target pass starts on clear rows.
  ClearResultRows(con);
}

void ShowPlan(Console& con, const DietPlanRecord& plan) {
  con.WriteAt(15, 7, "DAILY CALORIES FOR WEIGHT MAINTENANCE:");
  WriteNumber(con, plan.planMaintenanceCalories);
  con.WriteText(", FOR DESIRED CHANGE:");
  WriteNumber(con, plan.planDietCalories);
}

}  // namespace

void ComputePlanCalories(DietPlanRecord& plan) {
  CalorieValues v;
  v.sex = plan.sex;
  v.height = plan.height;
  v.frame = plan.frame;
  v.daysElapsed = 0;  // the plan starts from the start date and weight
  v.startWeight = plan.startWeight;
  v.targetWeight = plan.targetWeight;
  v.startDayNumber = plan.startDayNumber;
  v.targetDayNumber = plan.targetDayNumber;
  v.age = plan.age;
  // Fills v.maintenance and v.diet from the start weight and date, since daysElapsed is 0.
  ComputeDailyCalories(v);
  plan.planMaintenanceCalories = v.maintenance;
  plan.planDietCalories = v.diet;
}

bool RegistrationForm(Console& con, DateDigitSlots& slots, DietPlanRecord& plan) {
  for (const Label& l : kQuestionnaire) con.WriteAt(l.row, l.column, l.text);
  ClearResultRows(con);
  // Only the first pass needs a value in each field; later passes use Null mode.
  EntryMode mode = EntryMode::Value;
  for (;;) {
    if (!AskPerson(con, mode, plan) || !AskStart(con, slots, mode, plan)) return false;
    // A diet out of limits repeats only the target date and weight; person and start stay.
    for (;;) {
      if (!AskTarget(con, slots, mode, plan)) return false;
      ComputePlanCalories(plan);
      if (WithinLimits(plan.planDietCalories)) break;
      ShowOutOfLimits(con, plan.planDietCalories);
    }
    ShowPlan(con, plan);
    con.WriteAt(23, 32, "ACCEPT DATA (Y/N)?  ");
    std::string answer;
    ChoiceEntry(con, 23, 50, "YyNn", answer, EntryMode::Value);
    if (IsEsc(answer)) return false;
    if (IsYes(answer)) return true;
    // Any answer but yes or Esc, such as N, reruns the whole form.
    mode = EntryMode::Null;  // another pass; Enter alone keeps each answer
  }
}

DietPlanRecord StartedPlan(const DietPlanRecord& answers) {
  DietPlanRecord plan = answers;
  plan.entryCount = 1;
  plan.totalCalories = 0;
  // The plan is weighed from the start weight, with no days or calories logged since.
  plan.referenceWeight = plan.startWeight;
  plan.daysSinceWeighing = 0;
  plan.caloriesSinceWeighing = 0;
  plan.measuredMaintenance = 0;
  return plan;
}

DietStep RegisterDieter(DietContext& ctx) {
  Console& con = ctx.con;
  // Set before any step, so every return path leaves it at 1.
  ctx.menuPosition = 1;
  std::optional<std::string> name;
  PlanView seen;  // the plan file the user agreed to replace, or none
  for (;;) {
    name = AskDieterName(con, "REGISTER NAME:        ", 25, 40);
    if (!name) return {DietManagerMenu};
    PlanPresence presence = CheckPlanFile(DieterFilesFor(ctx.folder, *name));
    seen = presence.seen;
    // A new name goes straight to the form, and an unreadable file ends the operation.
    if (presence.status == PlanPresence::Missing) break;
    if (presence.status == PlanPresence::Unreadable) {
      ShowFileProblem(con, presence.message);  // nothing is written over a plan not read
      return {DietManagerMenu};
    }
    const char* question = "FILE ALREADY EXISTS. DO YOU WANT TO REPLACE IT (Y/N)? ";
    // Any answer but yes asks for the name again.
    if (IsYes(AskYesNoAt(con, 22, 10, question, 63))) break;
  }
  Greeting(con, *name);
  DietPlanRecord answers;
  if (!RegistrationForm(con, ctx.state.dateDigitSlots, answers)) return {DietManagerMenu};
  DietPlanRecord plan = StartedPlan(answers);
  DieterFiles files = DieterFilesFor(ctx.folder, *name);
  // A failed save is only reported; the operation still returns to the menu.
  if (IoStatus saved = SaveDieter(files, plan, 1, FirstLogEntry(plan), seen); !saved) {
    ShowFileProblem(con, saved.message);
  }
  return {DietManagerMenu};
}

}  // namespace fl
