#pragma once
// The three files kept for each dieter, all in the working folder and named after the dieter as
// typed (letter case kept; whether two names differing only in case are one dieter is up to the
// file system):
//
//   NAME      the plan: one text line, the DietPlanRecord
//   NAME.LOG  the log: 20-byte LogEntryRecords, record n at byte 20 × (n − 1)
//   NAME.BAK  the plan line as it was before the latest update was begun
//
// Plan line: 22 fields in the comma-separated text-file syntax (texts quoted, numbers as number
// text without blanks), ended by CR LF:
//    1 Sex ("M", "m", "F", "f")         12 TargetDay
//    2 Age                              13 TargetYear
//    3 Height (inches)                  14 TargetWeight
//    4 Frame ("S", "s", "M", ...)       15 PlanMaintenanceCalories (from registration, kept)
//    5 StartDayNumber                   16 PlanDietCalories (from registration, kept)
//    6 StartMonth                       17 EntryCount: log records in use, 1 after registration
//    7 StartDay                         18 TotalCalories: calories of all updates
//    8 StartYear (two digits)           19 ReferenceWeight: the last weight measured
//    9 StartWeight (pounds)             20 DaysSinceWeighing
//   10 TargetDayNumber                  21 CaloriesSinceWeighing
//   11 TargetMonth                      22 MeasuredMaintenance (0 until measured)
// e.g. "M",35,70,"M",2447527,1,1,89,180,2447617,4,1,89,165,3236,2652,1,0,180,0,0,0
//
// LogEntryRecord, little-endian, no padding:
//   byte  0 Month, 2 Day, 4 Year, 6 MaintenanceCalories, 8 DietCalories, 10 CaloriesEaten:
//          16-bit signed integers (rounded, halves to even)
//   byte 12 ActualWeight (0: not weighed that day), 16 ComputedWeight: IEEE 754 single
// Record 1 describes the start date (written at registration); record k the day after record k−1.
//
// Safety: the plan is only ever replaced whole (NAME.tmp, fsync, rename). A save writes the log
// record first and the plan line after it, so a crash in between leaves at most a record beyond
// EntryCount, which the next update overwrites; a save that fails puts the log back as it was.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "diet/calendar.h"
#include "storage/io_status.h"

namespace fl {

struct DietPlanRecord {
  std::string sex;
  float age = 0;
  float height = 0;
  std::string frame;
  DayNumber startDayNumber = 0;
  CalendarDate start;
  float startWeight = 0;
  DayNumber targetDayNumber = 0;
  CalendarDate target;
  float targetWeight = 0;
  float planMaintenanceCalories = 0;
  float planDietCalories = 0;
  float entryCount = 0;
  float totalCalories = 0;
  float referenceWeight = 0;
  float daysSinceWeighing = 0;
  float caloriesSinceWeighing = 0;
  float measuredMaintenance = 0;
  bool operator==(const DietPlanRecord&) const = default;
};

struct LogEntryRecord {
  int16_t month = 0;
  int16_t day = 0;
  int16_t year = 0;
  int16_t maintenanceCalories = 0;
  int16_t dietCalories = 0;
  int16_t caloriesEaten = 0;
  float actualWeight = 0;
  float computedWeight = 0;
  bool operator==(const LogEntryRecord&) const = default;
};

inline constexpr size_t kLogRecordLength = 20;
inline constexpr int kPlanFields = 22;
inline constexpr int kListedPlanFields = 19;  // the log listing needs no more

// The one line of the plan file, CR LF included.
std::string PlanLine(const DietPlanRecord& plan);
// Reads the first `fieldCount` fields (22, or 19 for the listing; the rest of the line is not
// looked at). nullopt for a damaged line: too few fields, a text where a number belongs, a number
// that is not finite, or an EntryCount that is not a whole number from 1 up.
std::optional<DietPlanRecord> ParsePlanLine(std::string_view text, int fieldCount);

std::array<uint8_t, kLogRecordLength> EncodeLogEntry(const LogEntryRecord& record);
LogEntryRecord DecodeLogEntry(std::span<const uint8_t> bytes);

// A log record for a date and the day's figures, each converted to its field type.
LogEntryRecord MakeLogEntry(const CalendarDate& date, float maintenance, float diet,
                            float caloriesEaten, float actualWeight, float computedWeight);

struct DieterFiles {
  std::string name;
  std::filesystem::path plan;
  std::filesystem::path log;
  std::filesystem::path backup;
};
DieterFiles DieterFilesFor(const std::filesystem::path& folder, const std::string& name);

// True when the plan file can be opened and read: any failure counts as a new dieter.
bool PlanFileExists(const DieterFiles& files);

// Opening for UPDATE and LIST LOG: reads the plan, creates an empty log when there is none, and
// checks that the log holds EntryCount records. The message names the file at fault.
struct OpenedDieter {
  enum Status { Ok, Missing, Damaged } status = Missing;
  DietPlanRecord plan;
  std::string message;  // for Damaged
};
OpenedDieter OpenDieter(const DieterFiles& files, int fieldCount);

IoStatus ReadLogEntry(const DieterFiles& files, long n, LogEntryRecord& record);

// The .BAK copy of the plan line, replaced whole.
IoStatus WriteBackup(const DieterFiles& files, const DietPlanRecord& plan);

// Writes log record n, then the plan. On failure nothing has changed: the log record (or the
// log's length) is put back and the old plan stands. The message names the file that failed.
IoStatus SaveDieter(const DieterFiles& files, const DietPlanRecord& plan, long n,
                    const LogEntryRecord& record);

// The EntryCount of a plan that ParsePlanLine accepted, as a record number.
inline long EntryCountOf(const DietPlanRecord& plan) {
  return long(plan.entryCount);
}

}  // namespace fl
