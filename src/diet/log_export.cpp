/*
 * Turns a dieter's plan and log into DataTables for export, using the dieter file layer read-only.
 * Both table builders go through OpenForExport, which checks the name and turns the open status
 * into a message. LogTable then uses ReadDieterLog, which reads records 2 .. EntryCount from the
 * file and puts record 1, rebuilt from the plan, in front. Log rows are written through the
 * listing's masks, so exported figures match the screen.
 */
#include "diet/log_export.h"

#include <cstdio>
#include <vector>

#include "diet/calendar.h"

namespace fl {
namespace {

IoStatus OpenForExport(const std::filesystem::path& folder, const std::string& name,
                       int fieldCount, DietPlanRecord& plan) {
  // The name is checked before any path is built, so a name with a separator or a dot never
  // reaches the filesystem.
  if (!IsDieterName(name))
    return IoStatus::Fail(name + ": A DIETER'S NAME IS 1 TO 8 LETTERS OR DIGITS.");
  OpenedDieter opened =
      OpenDieter(DieterFilesFor(folder, name), fieldCount, DieterAccess::ReadOnly);
  // Missing gets the advice to register. Damaged falls through and returns the message the open
  // itself produced.
  switch (opened.status) {
    case OpenedDieter::Ok:
      plan = opened.plan;
      return IoStatus::Ok();
    case OpenedDieter::Missing:
      return IoStatus::Fail(name + ": FILE DOES NOT EXIST. PLEASE REGISTER FIRST.");
    case OpenedDieter::Damaged:
      break;
  }
  return IoStatus::Fail(opened.message);
}

CalendarDate DateOf(const LogEntryRecord& r) {
  // CalendarDate takes month, day, year in that order.
  return {float(r.month), float(r.day), float(r.year)};
}

// Column order must match the names set in LogTable. An actual weight of 0 gives an empty cell,
// and the registration row leaves calories eaten empty.
std::vector<DataCell> LogRow(const LogEntryRecord& r, bool registration) {
  const CalendarDate date = DateOf(r);
  return {TextCell(IsoDate(date)),
          NumberCell(DateToDayNumber(date)),
          r.actualWeight == 0 ? DataCell{} : MaskedCell(kLogWeightMask, r.actualWeight),
          MaskedCell(kLogWeightMask, r.computedWeight),
          MaskedCell(kLogCaloriesMask, r.maintenanceCalories),
          MaskedCell(kLogCaloriesMask, r.dietCalories),
          registration ? DataCell{} : MaskedCell(kLogCaloriesMask, r.caloriesEaten)};
}

}  // namespace

bool IsDieterName(std::string_view name) {
  // For example, "JOHN1" passes, while "" and the nine-character "ABCDEFGHI" fail.
  if (name.empty() || name.size() > 8) return false;
  // ASCII only, whatever the locale: the name is a file name.
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

std::string IsoDate(const CalendarDate& date) {
  char text[32];
  // The stored year is an offset from 1900: year 89 gives "1989-…" and year 100 gives "2000-…".
  // Thirty-two bytes hold any three int fields in this format.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", 1900 + int(date.year), int(date.month),
                int(date.day));
  return text;
}

IoStatus ReadDieterLog(const std::filesystem::path& folder, const std::string& name,
                       DietPlanRecord& plan, std::vector<LogEntryRecord>& records) {
  // The listing's fields: the log needs no more of the plan.
  if (IoStatus st = OpenForExport(folder, name, kListedPlanFields, plan); !st) return st;
  // Record 1 is what the plan implies: the screens write it again from the plan when it differs.
  if (IoStatus st = ReadLogEntries(DieterFilesFor(folder, name), 2, EntryCountOf(plan), records);
      !st)
    return st;
  // Putting the rebuilt record at index 0 keeps the vector in record order; LogTable relies on
  // this to mark the registration row.
  records.insert(records.begin(), FirstLogEntry(plan));
  return IoStatus::Ok();
}

IoStatus LogTable(const std::filesystem::path& folder, const std::string& name, DataTable& out) {
  DietPlanRecord plan;
  std::vector<LogEntryRecord> records;
  if (IoStatus st = ReadDieterLog(folder, name, plan, records); !st) return st;
  out.columns = {"date",           "day_number",           "actual_weight", "computed_weight",
                 "maintenance_calories", "diet_calories", "calories_eaten"};
  out.rows.clear();
  out.rows.reserve(records.size());
  // Only the first row, record 1, is the registration.
  for (size_t i = 0; i < records.size(); ++i) out.rows.push_back(LogRow(records[i], i == 0));
  return IoStatus::Ok();
}

IoStatus PlanTable(const std::filesystem::path& folder, const std::string& name, DataTable& out) {
  DietPlanRecord p;
  // Unlike the log, the plan table opens with kPlanFields because it shows every plan field.
  if (IoStatus st = OpenForExport(folder, name, kPlanFields, p); !st) return st;
  out.columns = {"sex",
                 "age",
                 "height",
                 "frame",
                 "start_date",
                 "start_day_number",
                 "start_weight",
                 "target_date",
                 "target_day_number",
                 "target_weight",
                 "maintenance_calories",
                 "diet_calories",
                 "entry_count",
                 "total_calories",
                 "reference_weight",
                 "days_since_weighing",
                 "calories_since_weighing",
                 "measured_maintenance"};
  out.rows = {{TextCell(p.sex), NumberCell(p.age), NumberCell(p.height), TextCell(p.frame),
               TextCell(IsoDate(p.start)), NumberCell(p.startDayNumber), NumberCell(p.startWeight),
               TextCell(IsoDate(p.target)), NumberCell(p.targetDayNumber),
               NumberCell(p.targetWeight), NumberCell(p.planMaintenanceCalories),
               NumberCell(p.planDietCalories), NumberCell(p.entryCount),
               NumberCell(p.totalCalories), NumberCell(p.referenceWeight),
               NumberCell(p.daysSinceWeighing), NumberCell(p.caloriesSinceWeighing),
               NumberCell(p.measuredMaintenance)}};
  return IoStatus::Ok();
}

}  // namespace fl
