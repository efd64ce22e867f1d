/*
 * Estimates an ideal weight from a straight line chosen by sex and frame. It then fills the
 * maintenance calories and the daily diet allowance of a CalorieValues record in place. Any sex
 * other than F/f counts as male, and any frame other than S/s or L/l as medium.
 */
#include "diet/calorie_plan.h"

#include <cmath>

namespace fl {
namespace {

struct IdealWeightLine {
  float slope;
  float intercept;
};

// Rows by sex (male, female) and frame (small, medium, large).
constexpr IdealWeightLine kIdealWeight[2][3] = {
    {{3.78571439f, -120.142868f}, {4.07142878f, -126.285721f}, {4.35714293f, -132.428589f}},
    {{3.33333325f, -100.0f}, {3.58333325f, -106.0f}, {3.83333325f, -112.0f}},
};

// Basal calories: factor × ideal weight + addend, by sex.
constexpr float kBasalFactor[2] = {14.0909090f, 12.2727270f};
constexpr float kBasalAddend[2] = {725.5f, 525.5f};

int SexRow(const std::string& sex) {
  return (sex == "F" || sex == "f") ? 1 : 0;
}

int FrameColumn(const std::string& frame) {
  if (frame == "S" || frame == "s") return 0;
  if (frame == "L" || frame == "l") return 2;
  return 1;
}

}  // namespace

float IdealWeight(const std::string& sex, const std::string& frame, float height) {
  const IdealWeightLine& line = kIdealWeight[SexRow(sex)][FrameColumn(frame)];
  // Example: male, medium frame, height 70 gives 4.0714 × 70 − 126.2857 ≈ 158.71.
  return float(double(line.slope) * height + line.intercept);
}

void ComputeDailyCalories(CalorieValues& v) {
  if (v.daysElapsed == 0) {
    // With no days elapsed, the plan starts from the starting weight and day.
    v.currentWeight = v.startWeight;
    v.currentDayNumber = v.startDayNumber;
  }
  // On the target day there are no days left to spread the change over: keep the last figures.
  if (v.currentDayNumber == v.targetDayNumber) return;

  float ideal = IdealWeight(v.sex, v.frame, v.height);
  int sex = SexRow(v.sex);
  float maintenance = float(std::floor(double(kBasalFactor[sex]) * ideal + kBasalAddend[sex]));
  // Adds 20 calories for each pound above the ideal weight and takes 20 off for each pound below
  // it.
  maintenance = float((double(v.currentWeight) - ideal) * 20 + maintenance);
  // age × 15 − 375 is 15 for each year over 25, so age 35 takes off 150.
  if (v.age > 25) maintenance = float(maintenance - (double(v.age) * 15 - 375));

  // Applies only after more than five days with a nonzero loss. Zeroing weightLost uses that loss
  // once, and a nonzero measuredMaintenance then replaces the formula.
  if (v.daysSinceWeighing != 0 && v.weightLost != 0 && v.daysSinceWeighing > 5) {
    v.measuredMaintenance = float(
        (double(v.weightLost) * kCaloriesPerPound + v.caloriesSinceWeighing) / v.daysSinceWeighing);
    v.weightLost = 0;
  }
  v.maintenance = float(
      std::floor(v.measuredMaintenance == 0 ? double(maintenance) : double(v.measuredMaintenance)));

  // Never zero, since the target day returned above.
  double daysLeft = double(v.targetDayNumber) - v.currentDayNumber;
  // Pounds still to lose per day, times kCaloriesPerPound, come off maintenance: 10 pounds over 50
  // days removes 0.2 × kCaloriesPerPound.
  v.diet = float(std::floor(v.maintenance - (double(v.currentWeight) - v.targetWeight) / daysLeft *
                                                kCaloriesPerPound));
}

}  // namespace fl
