#pragma once
// The daily calories of a dieter: for weight maintenance, and for reaching the target weight on
// the target day. Registration runs the computation once for the plan; every progress update runs
// it again for the day it records.
//
// Precision: every value a step assigns is stored in single precision; within a step the
// arithmetic runs in double. The figures of the plan (3236 and 2652 for the man of 35) depend on
// exactly this, so the steps below keep that shape.
#include <string>

#include "diet/calendar.h"

namespace fl {

// Calories per pound of body weight.
inline constexpr double kCaloriesPerPound = 3500;

// The values ComputeDailyCalories works on; "in/out" ones may be changed by it.
struct CalorieValues {
  std::string sex;          // "F" or "f" female, anything else male
  float height = 0;         // inches
  std::string frame;        // "S"/"s" small, "L"/"l" large, anything else medium
  float daysElapsed = 0;    // 0 at registration
  float currentWeight = 0;  // in/out
  float startWeight = 0;
  float targetWeight = 0;
  DayNumber currentDayNumber = 0;  // in/out
  DayNumber startDayNumber = 0;
  DayNumber targetDayNumber = 0;
  float age = 0;
  float daysSinceWeighing = 0;
  float weightLost = 0;  // in/out: the weighing is used up once it measures maintenance
  float caloriesSinceWeighing = 0;
  float measuredMaintenance = 0;  // in/out
  float maintenance = 0;          // out (kept on the target day)
  float diet = 0;                 // out (kept on the target day)
};

// Ideal weight in pounds for the height, by sex and frame.
float IdealWeight(const std::string& sex, const std::string& frame, float height);

void ComputeDailyCalories(CalorieValues& v);

}  // namespace fl
