// The plan line reader (NAME), then what UPDATE and LIST LOG do with a plan it accepts: the
// status block, the averages and one recorded day, with and without a weighing.
#include "console/console.h"
#include "diet/calendar.h"
#include "diet/dieter_files.h"
#include "diet/progress_update.h"
#include "diet/registration.h"
#include "fuzz_support.h"

namespace fl {
namespace {

void UseAcceptedPlan(const DietPlanRecord& plan, int fields) {
  fuzz::ListedKeys keys({});
  Console con(keys);
  LogEntryRecord first = FirstLogEntry(plan);
  ShowPlanStatus(con, plan, first, AverageDailyCalories(plan));
  if (fields < kPlanFields) return;  // the listing reads no more
  CalendarDate next = NextDate(plan.start);
  for (float weight : {0.0f, 97.0f, 999.9f}) {
    RecordDay(plan, first, next, weight, 2000);
    (void)WeightPlausible(WeightLostSince(plan.referenceWeight, weight), plan.daysSinceWeighing);
  }
  (void)GoalReached(plan, first);
  DietPlanRecord again = plan;
  ComputePlanCalories(again);
  (void)ParsePlanLine(PlanLine(plan), kPlanFields);
}

}  // namespace
}  // namespace fl

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text = fl::fuzz::AsText(data, size);
  for (int fields : {fl::kListedPlanFields, fl::kPlanFields}) {
    if (std::optional<fl::DietPlanRecord> plan = fl::ParsePlanLine(text, fields))
      fl::UseAcceptedPlan(*plan, fields);
  }
  return 0;
}
