/*
 * Checks the diet arithmetic: ideal weight, the registration plan from ComputeDailyCalories,
 * RecordDay's projected weight and new daily figures, weighings with measured maintenance, and the
 * small checks of the progress update. RecordDay takes the plan, the last log record, the new
 * date, a weight (0 for none) and the calories eaten. It returns the new log record, the figures
 * and the updated plan, which the tests compare whole. The expected numbers fit 3500 calories a
 * pound, spread over the days that remain.
 */
#include "diet/calorie_plan.h"

#include <gtest/gtest.h>

#include "diet/progress_update.h"
#include "diet_run.h"

namespace fl {
namespace {

using test::RegisteredMan;  // 180 → 165 pounds from 01/01/89 to 04/01/89

// Sex and frame letters match in either case. A small frame gives 144.86 at 70 inches, below the
// medium 158.71.
TEST(IdealWeight, BySexAndFrame) {
  struct Case {
    const char* sex;
    const char* frame;
    float height;
    float want;
  } cases[] = {
      {"M", "M", 70, 158.714294f}, {"m", "m", 70, 158.714294f}, {"f", "m", 64, 123.333328f},
      {"F", "l", 64, 133.333328f}, {"F", "L", 64, 133.333328f}, {"M", "S", 70, 144.857139f},
      {"X", "M", 70, 158.714294f},  // any sex but F counts as male
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(IdealWeight(c.sex, c.frame, c.height), c.want) << c.sex << c.frame;
  }
}

// A registration: the plan starts on the start date at the start weight.
CalorieValues Registration(const char* sex, float age, float height, const char* frame,
                           float startWeight, float targetWeight, DayNumber days) {
  // Start day number 2447527 is 01/01/89, so 90 days reaches 2447617, 04/01/89.
  CalorieValues v;
  v.sex = sex;
  v.age = age;
  v.height = height;
  v.frame = frame;
  v.startWeight = startWeight;
  v.targetWeight = targetWeight;
  v.startDayNumber = 2447527;
  v.targetDayNumber = 2447527 + days;
  v.currentWeight = -1;  // work values: the computation sets them from the start
  v.currentDayNumber = -1;
  return v;
}

// Each year past 25 takes 15 off: age 35 is 3386 - 150 = 3236. Diet is maintenance less the loss
// spread over the days, truncated. 15 × 3500 / 90 = 583.3 gives 2652; over 10 days 5250 gives
// -2014. A 10-pound gain over 35 days adds 1000.
TEST(ComputeDailyCalories, RegistrationPlans) {
  struct Case {
    const char* what;
    CalorieValues in;
    float maintenance, diet;
  } cases[] = {
      {"man of 35", Registration("M", 35, 70, "M", 180, 165, 90), 3236, 2652},
      {"woman of 30", Registration("F", 30, 64, "m", 150, 130, 90), 2497, 1719},
      {"age 25 takes nothing off", Registration("M", 25, 70, "M", 180, 165, 90), 3386, 2802},
      {"age 26 takes 15 off", Registration("M", 26, 70, "M", 180, 165, 90), 3371, 2787},
      {"15 pounds in 10 days", Registration("M", 35, 70, "M", 180, 165, 10), 3236, -2014},
      {"gaining weight", Registration("F", 30, 64, "M", 120, 130, 35), 1897, 2897},
  };
  // ComputeDailyCalories fills the struct in place, including the current weight and day.
  for (Case& c : cases) {
    ComputeDailyCalories(c.in);
    EXPECT_EQ(c.in.maintenance, c.maintenance) << c.what;
    EXPECT_EQ(c.in.diet, c.diet) << c.what;
    EXPECT_EQ(c.in.currentWeight, c.in.startWeight) << c.what;
    EXPECT_EQ(c.in.currentDayNumber, c.in.startDayNumber) << c.what;
  }
}

// His first update: 2000 calories and no weighing project 179.6 pounds for 01/02/89.
TEST(RecordDay, FirstUpdateOfTheMan) {
  // The target is 2447617 - 2447528 = 89 days off. (179.6 - 165) × 3500 / 89 = 574.2, and 3228 -
  // 574.2 truncates to 2653.
  DietPlanRecord plan = RegisteredMan();
  LogEntryRecord last{1, 1, 89, 3236, 2652, 0, 180, 180};
  RecordedDay day = RecordDay(plan, last, {1, 2, 89}, 0, 2000);
  EXPECT_EQ(day.computedWeight, 179.6f);
  EXPECT_EQ(day.maintenance, 3228);
  EXPECT_EQ(day.diet, 2653);
  EXPECT_EQ(day.record, (LogEntryRecord{1, 2, 89, 3228, 2653, 2000, 0, 179.6f}));
  DietPlanRecord want = plan;
  want.entryCount = 2;
  want.totalCalories = 2000;
  want.daysSinceWeighing = 1;
  want.caloriesSinceWeighing = 2000;
  EXPECT_EQ(day.plan, want);
}

// On the target day itself there is nothing left to spread: the last figures stand.
TEST(RecordDay, TargetDayKeepsTheLastFigures) {
  // Target 2447529 is the update day itself, so zero days remain to divide the loss over.
  DietPlanRecord plan = RegisteredMan();
  plan.targetDayNumber = 2447529;
  plan.target = {1, 3, 89};
  LogEntryRecord last{1, 2, 89, 3111, 2222, 2000, 0, 179.6f};
  RecordedDay day = RecordDay(plan, last, {1, 3, 89}, 0, 2500);
  EXPECT_EQ(day.maintenance, 3111);
  EXPECT_EQ(day.diet, 2222);
}

TEST(RecordDay, WeighingsAndMeasuredMaintenance) {
  DietPlanRecord plan = RegisteredMan();  // after five updates of 2000 calories, unweighed
  plan.entryCount = 6;
  plan.totalCalories = 10000;
  plan.daysSinceWeighing = 5;
  plan.caloriesSinceWeighing = 10000;
  LogEntryRecord last{1, 6, 89, 3201, 2650, 2000, 0, 178.2f};

  // The sixth day since the weighing measures the maintenance: (2 × 3500 + 12000) / 6.
  RecordedDay sixth = RecordDay(plan, last, {1, 7, 89}, 178, 2000);
  EXPECT_FLOAT_EQ(sixth.plan.measuredMaintenance, 3166.6667f);
  EXPECT_EQ(sixth.maintenance, 3166);
  EXPECT_EQ(sixth.plan.referenceWeight, 178);
  EXPECT_EQ(sixth.plan.daysSinceWeighing, 0);
  EXPECT_EQ(sixth.plan.caloriesSinceWeighing, 0);
  EXPECT_EQ(sixth.record.actualWeight, 178);

  // A weighing on the fifth day measures nothing but restarts the count.
  plan.daysSinceWeighing = 4;
  // Four days since the last weighing makes this the fifth, one short of a measurement.
  RecordedDay fifth = RecordDay(plan, last, {1, 7, 89}, 178, 2000);
  EXPECT_EQ(fifth.plan.measuredMaintenance, 0);
  EXPECT_EQ(fifth.plan.daysSinceWeighing, 0);
  EXPECT_EQ(fifth.plan.referenceWeight, 178);

  // Once measured, it replaces the formula until measured again.
  plan.measuredMaintenance = 3166.6667f;
  // No weighing here, yet the stored 3166.67 still sets the figure, truncated to 3166.
  RecordedDay later = RecordDay(plan, last, {1, 7, 89}, 0, 2000);
  EXPECT_EQ(later.maintenance, 3166);
}

// 0 means "not weighed", so an unchanged weight returns 0.0001 to stay distinct. The plausibility
// cases fit 5 pounds for each day counting the current one: 5 at 0 days, 30 at 5, and -6 refused
// like 6.
TEST(WeightEntry, LossAndPlausibility) {
  EXPECT_EQ(WeightLostSince(180, 0), 0);
  EXPECT_EQ(WeightLostSince(180, 178), 2);
  EXPECT_EQ(WeightLostSince(180, 180), 0.0001f);  // unchanged still counts as a weighing
  struct Case {
    float lost, daysSince;
    bool plausible;
  } cases[] = {{6, 0, false}, {5, 0, true},   {-6, 0, false}, {2, 5, true},
               {30, 5, true}, {31, 5, false}, {0, 0, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(WeightPlausible(c.lost, c.daysSince), c.plausible) << c.lost << " " << c.daysSince;
  }
}

// Average is total / (entries - 1), because record 1 holds no eating: 6001 / 3 truncates to 2000.
// A single entry gives 0 rather than a division by zero.
TEST(ProgressUpdate, AverageGoalAndPracticality) {
  DietPlanRecord plan;
  plan.entryCount = 1;
  plan.totalCalories = 0;
  EXPECT_EQ(AverageDailyCalories(plan), 0);
  plan.entryCount = 4;
  plan.totalCalories = 6001;
  EXPECT_EQ(AverageDailyCalories(plan), 2000);

  plan.targetWeight = 165;
  LogEntryRecord last;
  // Within 0.5 pound of the target counts as reached, whichever side.
  for (auto [weight, reached] : {std::pair{165.5f, true}, {164.5f, true}, {165.6f, false}}) {
    last.computedWeight = weight;
    EXPECT_EQ(GoalReached(plan, last), reached) << weight;
  }
  // Only diets strictly between 0 and 10000 are practical.
  for (auto [diet, ok] :
       {std::pair{0.f, false}, {1.f, true}, {9999.f, true}, {10000.f, false}, {-5.f, false}}) {
    EXPECT_EQ(DietPractical(diet), ok) << diet;
  }
}

}  // namespace
}  // namespace fl
