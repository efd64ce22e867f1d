#pragma once
// UPDATE: one day of a registered dieter's diet. The day is always the one after the last log
// record; the user enters an optional measured weight and the calories eaten, sees the projected
// weight, and on acceptance the day is appended to the log and the plan's running totals move on.
#include <optional>

#include "diet/diet_manager.h"
#include "diet/dieter_files.h"

namespace fl {

// The whole operation; returns to the menu with UPDATE highlighted after an accepted day and
// REGISTER highlighted otherwise.
DietStep UpdateDieter(DietContext& ctx);

// The plan status block (rows 4 to 11) for the loaded plan and its last log record.
void ShowPlanStatus(Console& con, const DietPlanRecord& plan, const LogEntryRecord& last,
                    float averageCalories);

// --- The arithmetic of an update, free of the screen ---

// INT(TotalCalories / (EntryCount − 1)); 0 with the registration record only.
float AverageDailyCalories(const DietPlanRecord& plan);

// ReferenceWeight − actual weight, 0 when no weight was entered; an unchanged weight gives 0.0001
// so that it still counts as a weighing.
float WeightLostSince(float referenceWeight, float actualWeight);

// More than 5 pounds a day on average since the last weighing (today not yet counted) is refused.
bool WeightPlausible(float weightLost, float daysSinceWeighing);

// The goal is reached when the last computed weight is within half a pound of the target.
bool GoalReached(const DietPlanRecord& plan, const LogEntryRecord& last);

// Diet calories the update can record: 0 < diet < 10000.
bool DietPractical(float diet);

// One recorded day: the plan and log record to save, and the figures shown.
struct RecordedDay {
  DietPlanRecord plan;
  LogEntryRecord record;
  float computedWeight = 0;
  float maintenance = 0;
  float diet = 0;
};

// Running totals, the weight projection and the new daily calories for the day `entryDate`
// (the day after `last`), with `actualWeight` 0 when the dieter was not weighed.
RecordedDay RecordDay(const DietPlanRecord& plan, const LogEntryRecord& last,
                      const CalendarDate& entryDate, float actualWeight, float calories);

}  // namespace fl
