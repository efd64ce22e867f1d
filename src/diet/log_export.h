#pragma once
// A dieter's log and plan as tables for other programs (CSV or JSON, textformat/data_table.h).
// The figures are those the log listing shows, written through the same masks; dates are ISO
// 8601 (year 1900 + the two-digit year, so year 100 is 2000).
//
// Log, one row per record 1 .. EntryCount (a stale record behind EntryCount is not the dieter's):
//   date, day_number, actual_weight (empty: not weighed that day), computed_weight,
//   maintenance_calories, diet_calories, calories_eaten (empty for record 1, the registration)
//   1989-01-01,2447527,180.0,180.0,3236,2652,
//
// Plan, one row:
//   sex, age, height, frame, start_date, start_day_number, start_weight, target_date,
//   target_day_number, target_weight, maintenance_calories, diet_calories, entry_count,
//   total_calories, reference_weight, days_since_weighing, calories_since_weighing,
//   measured_maintenance
//
// Both only read: the files are opened read-only, nothing is tidied or mended (DieterAccess).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "diet/dieter_files.h"
#include "storage/io_status.h"
#include "textformat/data_table.h"

namespace fl {

// The masks of the log listing's columns.
inline constexpr std::string_view kLogCaloriesMask = "####";
inline constexpr std::string_view kLogWeightMask = "###.#";

// A name the diet manager could have been given: 1 to 8 letters or digits.
bool IsDieterName(std::string_view name);

// "YYYY-MM-DD".
std::string IsoDate(const CalendarDate& date);

// The plan and log records 1 .. EntryCount as the log listing shows them (record 1 as the plan
// implies it), read-only; the message as below on failure.
IoStatus ReadDieterLog(const std::filesystem::path& folder, const std::string& name,
                       DietPlanRecord& plan, std::vector<LogEntryRecord>& records);

// On failure the message is the diet manager's own ("FILE ... IS DAMAGED: ...") or, for a dieter
// who has no plan, "NAME: FILE DOES NOT EXIST. PLEASE REGISTER FIRST.".
IoStatus LogTable(const std::filesystem::path& folder, const std::string& name, DataTable& out);
IoStatus PlanTable(const std::filesystem::path& folder, const std::string& name, DataTable& out);

}  // namespace fl
