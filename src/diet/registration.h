#pragma once
// REGISTER: the name prompt, the replace question for an existing dieter, the greeting, the
// questionnaire with its calorie plan, and on acceptance the dieter's first files.
#include "diet/diet_manager.h"
#include "diet/dieter_files.h"

namespace fl {

// The whole operation; returns to the menu with REGISTER highlighted.
DietStep RegisterDieter(DietContext& ctx);

// The questionnaire on a cleared screen. Fills fields 1–16 of `plan` and returns true when the
// user accepts the plan; false after Esc in any field.
bool RegistrationForm(Console& con, DateDigitSlots& slots, DietPlanRecord& plan);

// The plan's daily calories for the answers in fields 1–14.
void ComputePlanCalories(DietPlanRecord& plan);

// The plan's contents after registration: fields 17–22 of a new plan (log record 1 is
// FirstLogEntry of it).
DietPlanRecord StartedPlan(const DietPlanRecord& answers);

}  // namespace fl
