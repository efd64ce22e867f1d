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
// Record 1 is fully determined by the plan (fields 5 to 9, 15 and 16: FirstLogEntry), and every
// opening checks it against the plan and writes it again from the plan when they differ.
//
// Safety: the plan is only ever replaced whole (NAME.tmp, fsync, rename), and that rename is the
// one commit point of a save. A save writes the log record first and the plan line after it, so
// a crash before the rename leaves the old plan with at most a record beyond EntryCount (which
// the next update overwrites) or, for a registration over an existing dieter, a new record 1
// (which the next opening writes again from the old plan). A save that fails puts the log back
// as it was, and says so only when that worked.
//
// Two copies of the program: every change of a dieter's files runs under the folder's lock
// (storage/folder_lock.h), and a save first reads the plan again under it: when the plan is no
// longer what the screen read (another copy registered or updated the dieter meanwhile), nothing
// is written.
//
// Damage: a plan or a log record holding a value the program never writes (a date part out of
// its range, a weight outside 0 to 999.9, calories outside their fields' ranges, a Sex or Frame
// that is not one of its letters, anything not finite) is a damaged file, refused before any
// arithmetic is done with it.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
// looked at). nullopt for a damaged line: too few fields, a text where a number belongs, or a
// value out of its range (PlanUsable).
std::optional<DietPlanRecord> ParsePlanLine(std::string_view text, int fieldCount);

// True when the first `fieldCount` fields hold values the program writes: Sex one of M m F f,
// Age 12 to 99, Height 48 to 96, Frame one of S s M m L l, dates with month 1 to 12, day 1 to 31
// and year 0 to 100 whose day numbers match them (the target after the start), weights 80 to
// 999.9 (ReferenceWeight 0 to 999.9), PlanMaintenanceCalories within 16 bits, PlanDietCalories 1
// to 9999, EntryCount a whole number from 1 to kMostEntries, the calorie sums from 0 to 9999 a
// day, DaysSinceWeighing a whole number from 0 to EntryCount, MeasuredMaintenance within a
// million.
bool PlanUsable(const DietPlanRecord& plan, int fieldCount);

// Beyond this EntryCount would no longer be exact in single precision.
inline constexpr float kMostEntries = 16777215;
// The largest EntryCount the plan line holds exactly: number text keeps seven significant
// digits, so 10,000,001 would be written as 1E+07. An update that would pass it is refused.
inline constexpr float kMostRecordedEntries = 9999999;

// True when a log record holds values the program writes: month 1 to 12, day 1 to 31, year 0
// to 100, diet calories 1 to 9999, calories eaten 0 to 9999, both weights finite and 0 to 999.9.
bool LogEntryUsable(const LogEntryRecord& record);

std::array<uint8_t, kLogRecordLength> EncodeLogEntry(const LogEntryRecord& record);
LogEntryRecord DecodeLogEntry(std::span<const uint8_t> bytes);

// A log record for a date and the day's figures, each converted to its field type.
LogEntryRecord MakeLogEntry(const CalendarDate& date, float maintenance, float diet,
                            float caloriesEaten, float actualWeight, float computedWeight);

// Log record 1 as the plan implies it: the start date, the plan's calories, nothing eaten, the
// start weight as measured and computed weight.
LogEntryRecord FirstLogEntry(const DietPlanRecord& plan);

struct DieterFiles {
  std::string name;
  std::filesystem::path plan;
  std::filesystem::path log;
  std::filesystem::path backup;
};
DieterFiles DieterFilesFor(const std::filesystem::path& folder, const std::string& name);

// The plan file as an operation found it, to be compared with the file when the operation saves.
struct PlanView {
  bool exists = false;
  std::string text;
  bool operator==(const PlanView&) const = default;
};

// REGISTER's existence check. Only "no such file" makes a new dieter; a plan that cannot be
// read (any other error, or not a regular file) is Unreadable, with a message naming the file.
// Removes the dieter's stale temporary files first.
struct PlanPresence {
  enum Status { Missing, Present, Unreadable } status = Missing;
  std::string message;  // for Unreadable
  PlanView seen;        // what was found, for SaveDieter
};
PlanPresence CheckPlanFile(const DieterFiles& files);

// Mend: the screens' opening, which may tidy and repair the dieter's files (see OpenDieter).
// ReadOnly: for readers beside the screens (the exports); nothing is written or removed, and a
// record 1 that differs from the plan is left for the next opening by the screens to write again
// (its figures are FirstLogEntry's either way).
enum class DieterAccess { Mend, ReadOnly };

// Opening for UPDATE and LIST LOG: removes the dieter's stale temporary files, reads the plan,
// creates an empty log when there is none, checks that the log holds EntryCount records, and
// writes record 1 again from the plan when it differs. Missing only when the plan file does not
// exist; every other problem is Damaged with a message naming the file at fault.
struct OpenedDieter {
  enum Status { Ok, Missing, Damaged } status = Missing;
  DietPlanRecord plan;
  std::string message;  // for Damaged (also: the files are in use by another copy)
  PlanView seen;        // the plan file as read, for SaveDieter
};
OpenedDieter OpenDieter(const DieterFiles& files, int fieldCount,
                         DieterAccess access = DieterAccess::Mend);

// Reads log record n; a missing or damaged record fails with a message naming file and record.
IoStatus ReadLogEntry(const DieterFiles& files, long n, LogEntryRecord& record);
// Records first .. last in one read, each checked as ReadLogEntry checks it.
IoStatus ReadLogEntries(const DieterFiles& files, long first, long last,
                        std::vector<LogEntryRecord>& out);

// The .BAK copy of the plan line, replaced whole. A failure of the folder's fsync alone does not
// stop the update: the plan's save syncs the same folder again.
IoStatus WriteBackup(const DieterFiles& files, const DietPlanRecord& plan);

// Writes log record n, then the plan (the commit point). The message names the file that failed
// and says what state the files are in: "NOTHING WAS CHANGED." when the log was put back as it
// was; otherwise the old plan stands and the message says what is left in the log; after the
// rename, only an unconfirmed folder fsync fails ("... WAS SAVED, BUT ..."). A record that holds
// values out of range is refused before anything is written. `seen` is the plan file as the
// screen found it; when it has changed since, nothing is written ("... WAS CHANGED BY ANOTHER
// COPY OF THE PROGRAM. NOTHING WAS CHANGED.").
IoStatus SaveDieter(const DieterFiles& files, const DietPlanRecord& plan, long n,
                    const LogEntryRecord& record, const PlanView& seen);

// The EntryCount of a plan that ParsePlanLine accepted, as a record number.
inline long EntryCountOf(const DietPlanRecord& plan) {
  return long(plan.entryCount);
}

}  // namespace fl
