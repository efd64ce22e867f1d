/*
 * Records one day of a dieter's diet. UpdateDieter and OneUpdate handle the screens, and RecordDay
 * and its helpers do the arithmetic without the screen. OneUpdate opens the plan, writes a backup,
 * reads the last log record, shows the status, asks for weight and calories, and builds the day
 * with RecordDay. It then saves the new plan and record together through SaveDieter, passing the
 * PlanView captured at opening. Answering No starts over from the files; every other early exit
 * abandons the day.
 */
#include "diet/progress_update.h"

#include <cmath>
#include <string>

#include "console/entry_fields.h"
#include "console/menus.h"
#include "diet/calorie_plan.h"
#include "diet/date_fields.h"
#include "diet/diet_prompts.h"

namespace fl {

float AverageDailyCalories(const DietPlanRecord& plan) {
  // entryCount includes the registration record, which has no calories. For example, totalCalories
  // 5000 with entryCount 3 gives floor(5000 / 2) = 2500.
  if (plan.entryCount <= 1) return 0;
  return float(std::floor(double(plan.totalCalories) / (double(plan.entryCount) - 1)));
}

float WeightLostSince(float referenceWeight, float actualWeight) {
  if (actualWeight == 0) return 0;
  // For example, reference 180 and actual 178 give 2, a loss; a gain comes out negative.
  float lost = float(double(referenceWeight) - actualWeight);
  return lost == 0 ? 0.0001f : lost;
}

bool WeightPlausible(float weightLost, float daysSinceWeighing) {
  // Adding one to the day count avoids dividing by zero right after a weighing. For example, 12
  // pounds with 1 day since gives 12 / 2 = 6, which is more than 5 and refused.
  return !(std::fabs(double(weightLost) / (double(daysSinceWeighing) + 1)) > 5);
}

bool GoalReached(const DietPlanRecord& plan, const LogEntryRecord& last) {
  // For example, a target of 150 and a computed weight of 150.4 count as reached.
  return std::fabs(double(last.computedWeight) - plan.targetWeight) <= 0.5;
}

bool DietPractical(float diet) {
  return 0 < diet && diet < 10000;
}

namespace {

CalendarDate DateOf(const LogEntryRecord& r) {
  return {float(r.month), float(r.day), float(r.year)};
}

// The sum is taken in double and rounded to float only once.
float Add(float a, double b) {
  return float(double(a) + b);
}

// The projected weight at the end of the day, rounded to a tenth of a pound (halves up).
float ProjectWeight(float weight, float calories, float lastMaintenance) {
  // Calories below the last maintenance lower the weight by the shortfall divided by
  // kCaloriesPerPound. Rounding example: 179.86 becomes 1798.6 + 0.5 = 1799.1, which floors to
  // 1799 and gives 179.9.
  weight = float((double(calories) - lastMaintenance) / kCaloriesPerPound + weight);
  return float(std::floor(double(weight) * 10 + 0.5) / 10);
}

}  // namespace

RecordedDay RecordDay(const DietPlanRecord& plan, const LogEntryRecord& last,
                      const CalendarDate& entryDate, float actualWeight, float calories) {
  RecordedDay day;
  DietPlanRecord& p = day.plan;
  p = plan;
  // The totals move on before ComputeDailyCalories, so today is counted in the days and calories
  // since weighing that it sees.
  p.caloriesSinceWeighing = Add(p.caloriesSinceWeighing, calories);
  p.daysSinceWeighing = Add(p.daysSinceWeighing, 1);
  p.totalCalories = Add(p.totalCalories, calories);
  p.entryCount = Add(p.entryCount, 1);

  // The projection starts from the measured weight when there is one.
  float start = actualWeight != 0 ? actualWeight : last.computedWeight;
  // The calorie balance uses yesterday's maintenance, the one the dieter ate against.
  float weight = ProjectWeight(start, calories, last.maintenanceCalories);

  DayNumber entryDay = DateToDayNumber(entryDate);
  CalorieValues v;
  v.sex = p.sex;
  v.height = p.height;
  v.frame = p.frame;
  // Days are counted from the start day, so the start day itself is 0.
  v.daysElapsed = float(double(entryDay) - p.startDayNumber);
  v.currentWeight = weight;
  v.startWeight = p.startWeight;
  v.targetWeight = p.targetWeight;
  v.currentDayNumber = entryDay;
  v.startDayNumber = p.startDayNumber;
  v.targetDayNumber = p.targetDayNumber;
  v.age = p.age;
  v.daysSinceWeighing = p.daysSinceWeighing;
  v.weightLost = WeightLostSince(plan.referenceWeight, actualWeight);
  v.caloriesSinceWeighing = p.caloriesSinceWeighing;
  v.measuredMaintenance = p.measuredMaintenance;
  v.maintenance = last.maintenanceCalories;  // kept on the target day
  v.diet = last.dietCalories;
  ComputeDailyCalories(v);
  // Any change the computation made to measured maintenance is carried into the plan that is
  // saved.
  p.measuredMaintenance = v.measuredMaintenance;

  // A weighing restarts the count towards the next measured maintenance.
  if (actualWeight != 0) {
    p.referenceWeight = actualWeight;
    p.daysSinceWeighing = 0;
    p.caloriesSinceWeighing = 0;
  }
  // The shown and saved figures come from v after ComputeDailyCalories, not from the local
  // projection.
  day.computedWeight = v.currentWeight;
  day.maintenance = v.maintenance;
  day.diet = v.diet;
  day.record =
      MakeLogEntry(entryDate, v.maintenance, v.diet, calories, actualWeight, day.computedWeight);
  return day;
}

void ShowPlanStatus(Console& con, const DietPlanRecord& plan, const LogEntryRecord& last,
                    float averageCalories) {
  con.WriteAt(4, 1, "START  DATE: ");
  ShowDate(con, 4, 15, plan.start);
  con.WriteAt(4, 52, "START  WEIGHT: ");
  WriteNumber(con, plan.startWeight);
  con.WriteAt(6, 1, "TARGET DATE: ");
  ShowDate(con, 6, 15, plan.target);
  con.WriteAt(6, 52, "TARGET WEIGHT: ");
  WriteNumber(con, plan.targetWeight);

  con.WriteAt(9, 1, "DAILY CALORIES FOR WEIGHT MAINTENANCE:");
  WriteNumber(con, last.maintenanceCalories);
  con.WriteText(", FOR DESIRED CHANGE:");
  WriteNumber(con, last.dietCalories);

  con.WriteAt(11, 47, "AVG DAILY CALORIES:");
  WriteNumber(con, averageCalories);
  con.WriteAt(11, 1, "DAYS ON DIET:");
  // The start day counts as day 1; for example, start 100 and last record 109 show 10. The total
  // below has no +1.
  WriteNumber(con, float(double(DateToDayNumber(DateOf(last))) - plan.startDayNumber + 1));
  con.WriteText("OF");
  WriteNumber(con, float(double(plan.targetDayNumber) - plan.startDayNumber));
  con.WriteAt(11, 27, "LBS:");
  // Pounds changed so far, rounded to whole pounds; a loss is negative.
  WriteNumber(con, float(std::floor(double(last.computedWeight) - plan.startWeight + 0.5)));
  con.WriteText("OF");
  WriteNumber(con, float(double(plan.targetWeight) - plan.startWeight));
}

namespace {

enum class UpdateEnd { Abandoned, Accepted, StartOver };

void DrawUpdateScreen(Console& con, const std::string& name, const DietPlanRecord& plan,
                      const LogEntryRecord& last) {
  con.Normal();
  con.ClearScreen();
  con.PlaceCursor(1, HeadingColumn(41, int(name.size()) + 41));  // left of centre, as always
  con.WriteHighlighted("PC FOODLEDGER UPDATE OF " + name + "'S RECORD:");
  ShowPlanStatus(con, plan, last, AverageDailyCalories(plan));
}

// Goal reached and period over end the update before anything is asked.
bool UpdateStillPossible(Console& con, const DietPlanRecord& plan, const LogEntryRecord& last,
                         DayNumber entryDay) {
  // A reached goal takes precedence over an ended period.
  if (GoalReached(plan, last)) {
    con.WriteAt(17, 20, "CONGRATULATIONS! YOUR GOAL IS ACHIEVED.");
  } else if (entryDay > plan.targetDayNumber) {
    con.WriteAt(17, 25, "DIETING PERIOD IS COMPLETED!");
    con.WriteAt(19, 17, "PLEASE REGISTER AGAIN TO COMPLETE YOUR GOAL.");
  } else {
    return true;
  }
  ClosingPrompt(con);
  return false;
}

// The day's weight, 0 when none; asked again while implausible. nullopt after Esc.
std::optional<float> AskWeight(Console& con, const DietPlanRecord& plan) {
  for (;;) {
    // Blanks any earlier attempt before asking again.
    con.WriteAt(17, 21, std::string(50, ' '));
    con.WriteAt(17, 21, "ACTUAL WEIGHT IN LBS:      ");
    int column = 43;
    // Weights must be 97 to 999.9. Enter alone returns kNumberKept, which means no weighing.
    float value = NumberEntry(con, 17, column, 4, NumberKind::Real, EntryMode::Null, 97, 999.9f);
    if (value == kNumberCancelled) return std::nullopt;
    float actual = value == kNumberKept ? 0 : value;
    if (WeightPlausible(WeightLostSince(plan.referenceWeight, actual), plan.daysSinceWeighing))
      return actual;
  }
}

// The day's calories; Enter alone takes the offered ones. nullopt after Esc.
std::optional<float> AskCalories(Console& con, float offered) {
  con.WriteAt(19, 27, "ENTER CALORIES: ");
  WriteNumber(con, offered);
  int column = 43;
  // Calories must be 0 to 9999 whole. Enter alone keeps the offered figure.
  float value = NumberEntry(con, 19, column, 4, NumberKind::Whole, EntryMode::Null, 0, 9999);
  if (value == kNumberCancelled) return std::nullopt;
  return value == kNumberKept ? offered : value;
}

UpdateEnd OneUpdate(DietContext& ctx, const DieterFiles& files) {
  Console& con = ctx.con;
  PlanView seen;
  std::optional<DietPlanRecord> plan = OpenForReading(con, files, kPlanFields, &seen);
  if (!plan) return UpdateEnd::Abandoned;
  if (plan->entryCount >= kMostRecordedEntries) {  // one more could not be written exactly
    ShowFileProblem(con, "THE LOG OF " + files.name + " IS FULL: NO MORE DAYS CAN BE RECORDED.");
    return UpdateEnd::Abandoned;
  }
  LogEntryRecord last;
  // The backup is written before the last record is read; either failure abandons the day before
  // the screen is drawn.
  IoStatus st = WriteBackup(files, *plan);
  // The last record is number EntryCount.
  if (st) st = ReadLogEntry(files, EntryCountOf(*plan), last);
  if (!st) {
    ShowFileProblem(con, st.message);
    return UpdateEnd::Abandoned;
  }

  DrawUpdateScreen(con, files.name, *plan, last);
  con.WriteAt(14, 10, "DATE OF THIS ENTRY:");
  CalendarDate& entryDate = ctx.state.entryDate;  // kept for the meal summary, whatever happens
  entryDate = NextDate(DateOf(last));
  ShowDate(con, 14, 30, entryDate);
  if (!UpdateStillPossible(con, *plan, last, DateToDayNumber(entryDate)))
    return UpdateEnd::Abandoned;

  std::optional<float> actual = AskWeight(con, *plan);
  if (!actual) return UpdateEnd::Abandoned;
  std::optional<float> calories = AskCalories(con, ctx.offeredCalories);
  if (!calories) return UpdateEnd::Abandoned;

  RecordedDay day = RecordDay(*plan, last, entryDate, *actual, *calories);
  con.WriteAt(21, 26, "COMPUTED WEIGHT:");
  WriteNumber(con, day.computedWeight);
  // An impractical diet figure ends the update before the accept prompt, so nothing is saved.
  if (!DietPractical(day.diet)) {
    ClearRow(con, 21);
    con.WriteAt(21, 14, "PRESENT GOAL IS NOT PRACTICAL.  PLEASE BEGIN NEW PLAN.");
    ClosingPrompt(con);
    return UpdateEnd::Abandoned;
  }

  // An answer that is neither yes nor no abandons the day without saving.
  const std::string& answer = AskYesNoAt(con, 23, 28, "ACCEPT DATA (Y/N)? ", 46);
  if (IsNo(answer)) return UpdateEnd::StartOver;
  if (!IsYes(answer)) return UpdateEnd::Abandoned;
  // The plan and the new record are saved together, with the entry count already moved on and the
  // view captured when the plan was opened.
  if (IoStatus saved = SaveDieter(files, day.plan, EntryCountOf(day.plan), day.record, seen);
      !saved) {
    ShowFileProblem(con, saved.message);
    return UpdateEnd::Abandoned;
  }
  return UpdateEnd::Accepted;
}

}  // namespace

DietStep UpdateDieter(DietContext& ctx) {
  ctx.menuPosition = 1;
  std::optional<std::string> name = AskDieterName(ctx.con, "UPDATE NAME:", 28, 41);
  if (!name) return {DietManagerMenu};
  DieterFiles files = DieterFilesFor(ctx.folder, *name);
  UpdateEnd end;
  do {
    end = OneUpdate(ctx, files);  // a rejected entry starts over from the files
  } while (end == UpdateEnd::StartOver);
  // Position 2 highlights UPDATE; every other ending returns with REGISTER highlighted.
  if (end == UpdateEnd::Accepted) ctx.menuPosition = 2;
  return {DietManagerMenu};
}

}  // namespace fl
