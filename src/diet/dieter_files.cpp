#include "diet/dieter_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

#include "storage/atomic_file.h"
#include "storage/folder_lock.h"
#include "storage/open_file.h"
#include "storage/record_file.h"
#include "textformat/text_fields.h"

namespace fl {
namespace {

// The plan fields in file order: where each lives in the record, and whether it is a text.
struct PlanField {
  std::string DietPlanRecord::*text = nullptr;
  float DietPlanRecord::*number = nullptr;
  float CalendarDate::*datePart = nullptr;
  CalendarDate DietPlanRecord::*date = nullptr;
};

constexpr PlanField Text(std::string DietPlanRecord::*f) {
  return {f, nullptr, nullptr, nullptr};
}
constexpr PlanField Number(float DietPlanRecord::*f) {
  return {nullptr, f, nullptr, nullptr};
}
constexpr PlanField Date(CalendarDate DietPlanRecord::*d, float CalendarDate::*part) {
  return {nullptr, nullptr, part, d};
}

const PlanField kPlanLayout[kPlanFields] = {
    Text(&DietPlanRecord::sex),
    Number(&DietPlanRecord::age),
    Number(&DietPlanRecord::height),
    Text(&DietPlanRecord::frame),
    Number(&DietPlanRecord::startDayNumber),
    Date(&DietPlanRecord::start, &CalendarDate::month),
    Date(&DietPlanRecord::start, &CalendarDate::day),
    Date(&DietPlanRecord::start, &CalendarDate::year),
    Number(&DietPlanRecord::startWeight),
    Number(&DietPlanRecord::targetDayNumber),
    Date(&DietPlanRecord::target, &CalendarDate::month),
    Date(&DietPlanRecord::target, &CalendarDate::day),
    Date(&DietPlanRecord::target, &CalendarDate::year),
    Number(&DietPlanRecord::targetWeight),
    Number(&DietPlanRecord::planMaintenanceCalories),
    Number(&DietPlanRecord::planDietCalories),
    Number(&DietPlanRecord::entryCount),
    Number(&DietPlanRecord::totalCalories),
    Number(&DietPlanRecord::referenceWeight),
    Number(&DietPlanRecord::daysSinceWeighing),
    Number(&DietPlanRecord::caloriesSinceWeighing),
    Number(&DietPlanRecord::measuredMaintenance),
};

// The number a field stands for, in a record of either constness.
template <class Record>
auto& NumberIn(Record& plan, const PlanField& f) {
  return f.number != nullptr ? plan.*f.number : (plan.*f.date).*f.datePart;
}

bool EntryCountUsable(float count) {
  return count >= 1 && count <= kMostEntries && count == std::floor(count);
}

bool Within(float value, double lowest, double highest) {
  return value >= lowest && value <= highest;  // false for NaN
}

bool Whole(float value) {
  return std::isfinite(value) && value == std::floor(value);
}

bool OneOf(const std::string& text, std::string_view letters) {
  return text.size() == 1 && letters.find(text[0]) != std::string_view::npos;
}

constexpr double kHeaviest = 999.9f;

bool DateUsable(const CalendarDate& d) {
  return Whole(d.month) && Within(d.month, 1, 12) && Whole(d.day) && Within(d.day, 1, 31) &&
         Whole(d.year) && Within(d.year, 0, 100);
}

bool DatedUsable(DayNumber dayNumber, const CalendarDate& date) {
  return DateUsable(date) && dayNumber == DateToDayNumber(date);
}

// The checks of the plan fields in file order: the fields a check needs come no later than its
// own, so a plan read in part (the listing's 19 fields) is checked as far as it goes.
struct PlanCheck {
  int field;  // the last field the check looks at
  bool (*usable)(const DietPlanRecord&);
};

const PlanCheck kPlanChecks[] = {
    {1, [](const DietPlanRecord& p) { return OneOf(p.sex, "MmFf"); }},
    {2, [](const DietPlanRecord& p) { return Within(p.age, 12, 99); }},
    {3, [](const DietPlanRecord& p) { return Within(p.height, 48, 96); }},
    {4, [](const DietPlanRecord& p) { return OneOf(p.frame, "SsMmLl"); }},
    {8, [](const DietPlanRecord& p) { return DatedUsable(p.startDayNumber, p.start); }},
    {9, [](const DietPlanRecord& p) { return Within(p.startWeight, 80, kHeaviest); }},
    {13,
     [](const DietPlanRecord& p) {
       return DatedUsable(p.targetDayNumber, p.target) && p.targetDayNumber > p.startDayNumber;
     }},
    {14, [](const DietPlanRecord& p) { return Within(p.targetWeight, 80, kHeaviest); }},
    {15, [](const DietPlanRecord& p) { return Within(p.planMaintenanceCalories, -32768, 32767); }},
    {16, [](const DietPlanRecord& p) { return Within(p.planDietCalories, 1, 9999); }},
    {17, [](const DietPlanRecord& p) { return EntryCountUsable(p.entryCount); }},
    {18,
     [](const DietPlanRecord& p) {
       return Within(p.totalCalories, 0, 9999 * double(p.entryCount));
     }},
    {19, [](const DietPlanRecord& p) { return Within(p.referenceWeight, 0, kHeaviest); }},
    {20,
     [](const DietPlanRecord& p) {
       return Whole(p.daysSinceWeighing) && Within(p.daysSinceWeighing, 0, p.entryCount);
     }},
    {21,
     [](const DietPlanRecord& p) {
       return Within(p.caloriesSinceWeighing, 0, 9999 * double(p.entryCount));
     }},
    {22, [](const DietPlanRecord& p) { return Within(p.measuredMaintenance, -1e6, 1e6); }},
};

// A plan line is one short line; anything longer is not a plan the program wrote.
constexpr size_t kLongestPlanFile = 4096;

std::string Upper(std::string text) {
  for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// "CANNOT READ FILE NAME: WHY." for a read that failed other than by the file's absence.
std::string CannotRead(const std::string& fileName, const IoStatus& st) {
  std::string why =
      st.error == kNotRegularFile ? "IT IS NOT A REGULAR FILE" : Upper(std::strerror(st.error));
  return "CANNOT READ FILE " + fileName + ": " + why + ".";
}

std::string NoValidPlan(const DieterFiles& files) {
  return "FILE " + files.name + " IS DAMAGED: IT HOLDS NO VALID PLAN.";
}

std::string CannotWrite(const std::string& fileName) {
  return "CANNOT WRITE FILE " + fileName + ".";
}

// Why the folder's lock is not held: another copy writing, or a lock file that cannot be used
// (named as itself, never taken for another copy).
std::string LockFailure(const FolderLock& lock) {
  if (lock.status().error == kFilesInUse)
    return "FILES IN USE BY ANOTHER COPY OF THE PROGRAM. NOTHING WAS CHANGED.";
  return "CANNOT LOCK FILE " + std::string(kLockFileName) + ": " +
         Upper(std::strerror(lock.status().error)) + ". NOTHING WAS CHANGED.";
}

// The plan file's text and what it tells of the file's presence.
IoStatus ReadPlanText(const DieterFiles& files, std::string& content, PlanView& seen) {
  IoStatus st = ReadWholeFile(files.plan, content, kLongestPlanFile);
  seen = {st.error != ENOENT, content};
  return st;
}

// Temporary files are only ever touched under the lock: while another copy holds it they are
// that copy's staged files, not a crash's leftovers.
void RemoveStaleTemporaries(const DieterFiles& files, const FolderLock&) {
  RemoveStaleTemporary(files.plan);
  RemoveStaleTemporary(files.backup);
}

// What a log record write is about to change, so that a failed save can put it back.
struct LogSnapshot {
  bool planExisted = false;
  bool existed = false;
  bool regular = true;  // WriteRecord writes nothing into anything else
  uintmax_t size = 0;
  bool hadRecord = false;
  std::vector<uint8_t> record;
};

// False when the log cannot be read, so nothing could be put back.
bool TakeSnapshot(const DieterFiles& files, long n, LogSnapshot& s) {
  struct stat st;
  s.planExisted = ::stat(files.plan.c_str(), &st) == 0;
  if (::stat(files.log.c_str(), &st) != 0) return errno == ENOENT;
  s.existed = true;
  s.regular = S_ISREG(st.st_mode);
  if (!s.regular) return true;  // the write fails, with the write's message
  s.size = uintmax_t(st.st_size);
  IoStatus read = ReadRecord(files.log, kLogRecordLength, n, s.record);
  s.hadRecord = bool(read);
  return read || read.error == 0;  // a short read only means there is no record n yet
}

bool Restore(const std::filesystem::path& log, long n, const LogSnapshot& s) {
  if (!s.regular) return true;
  if (s.hadRecord) return bool(WriteRecord(log, kLogRecordLength, n, s.record));
  if (!s.existed) return ::unlink(log.c_str()) == 0 || errno == ENOENT;
  return bool(CutFileTo(log, s.size));
}

// The message of a save that failed before its commit point, after the log is put back.
IoStatus Undone(const DieterFiles& files, long n, const LogSnapshot& before,
                const std::string& failedFile) {
  if (Restore(files.log, n, before))
    return IoStatus::Fail(CannotWrite(failedFile) + " NOTHING WAS CHANGED.");
  if (n == 1 && before.planExisted) {
    return IoStatus::Fail(CannotWrite(failedFile) + " OLD PLAN KEPT; LOG MENDED WHEN NEXT OPENED.");
  }
  return IoStatus::Fail(CannotWrite(failedFile) + " NOTHING SAVED; LOG HAS AN UNUSED RECORD.");
}

}  // namespace

std::string PlanLine(const DietPlanRecord& plan) {
  std::vector<Field> fields;
  for (const PlanField& f : kPlanLayout) {
    if (f.text != nullptr) {
      fields.emplace_back(plan.*f.text);
    } else {
      fields.emplace_back(NumberIn(plan, f));
    }
  }
  std::string line;
  WriteFields(line, fields);
  return line;
}

std::optional<DietPlanRecord> ParsePlanLine(std::string_view text, int fieldCount) {
  FieldReader reader(text);
  DietPlanRecord plan;
  for (int i = 0; i < fieldCount && i < kPlanFields; ++i) {
    const PlanField& f = kPlanLayout[i];
    if (f.text != nullptr) {
      std::optional<std::string> value = reader.ReadText();
      if (!value) return std::nullopt;
      plan.*f.text = *value;
    } else {
      std::optional<float> value = reader.ReadNumber();
      if (!value || !std::isfinite(*value)) return std::nullopt;
      NumberIn(plan, f) = *value;
    }
  }
  if (!PlanUsable(plan, fieldCount)) return std::nullopt;
  return plan;
}

bool PlanUsable(const DietPlanRecord& plan, int fieldCount) {
  // EntryCount bounds the sums, so it is needed even when the fields before it are read alone.
  if (!EntryCountUsable(plan.entryCount)) return false;
  for (const PlanCheck& check : kPlanChecks)
    if (check.field <= fieldCount && !check.usable(plan)) return false;
  return true;
}

bool LogEntryUsable(const LogEntryRecord& r) {
  auto weight = [](float w) { return Within(w, 0, kHeaviest); };
  return r.month >= 1 && r.month <= 12 && r.day >= 1 && r.day <= 31 && r.year >= 0 &&
         r.year <= 100 && r.dietCalories >= 1 && r.dietCalories <= 9999 && r.caloriesEaten >= 0 &&
         r.caloriesEaten <= 9999 && weight(r.actualWeight) && weight(r.computedWeight);
}

std::array<uint8_t, kLogRecordLength> EncodeLogEntry(const LogEntryRecord& r) {
  std::array<uint8_t, kLogRecordLength> b{};
  PutI16(b, 0, r.month);
  PutI16(b, 2, r.day);
  PutI16(b, 4, r.year);
  PutI16(b, 6, r.maintenanceCalories);
  PutI16(b, 8, r.dietCalories);
  PutI16(b, 10, r.caloriesEaten);
  PutF32(b, 12, r.actualWeight);
  PutF32(b, 16, r.computedWeight);
  return b;
}

LogEntryRecord DecodeLogEntry(std::span<const uint8_t> b) {
  return {GetI16(b, 0), GetI16(b, 2),  GetI16(b, 4),  GetI16(b, 6),
          GetI16(b, 8), GetI16(b, 10), GetF32(b, 12), GetF32(b, 16)};
}

LogEntryRecord MakeLogEntry(const CalendarDate& date, float maintenance, float diet,
                            float caloriesEaten, float actualWeight, float computedWeight) {
  return {ToI16(date.month), ToI16(date.day),      ToI16(date.year), ToI16(maintenance),
          ToI16(diet),       ToI16(caloriesEaten), actualWeight,     computedWeight};
}

DieterFiles DieterFilesFor(const std::filesystem::path& folder, const std::string& name) {
  return {name, folder / name, folder / (name + ".LOG"), folder / (name + ".BAK")};
}

LogEntryRecord FirstLogEntry(const DietPlanRecord& plan) {
  return MakeLogEntry(plan.start, plan.planMaintenanceCalories, plan.planDietCalories, 0,
                      plan.startWeight, plan.startWeight);
}

PlanPresence CheckPlanFile(const DieterFiles& files) {
  if (FolderLock lock(files.plan.parent_path()); lock) RemoveStaleTemporaries(files, lock);
  std::string content;
  PlanView seen;
  IoStatus st = ReadPlanText(files, content, seen);
  if (st) return {PlanPresence::Present, "", seen};
  if (st.error == ENOENT) return {PlanPresence::Missing, "", seen};
  if (st.error == kFileTooLarge) return {PlanPresence::Present, "", seen};  // damaged, but there
  return {PlanPresence::Unreadable, CannotRead(files.name, st), seen};
}

namespace {

// Record 1 written again from the plan when it differs (a registration cut short leaves it so).
IoStatus MendFirstRecord(const DieterFiles& files, const DietPlanRecord& plan) {
  LogEntryRecord first = FirstLogEntry(plan);
  std::vector<uint8_t> bytes;
  IoStatus st = ReadRecord(files.log, kLogRecordLength, 1, bytes);
  if (!st) return IoStatus::Fail(CannotRead(files.name + ".LOG", st));
  if (DecodeLogEntry(bytes) == first) return st;
  auto mended = EncodeLogEntry(first);
  if (!WriteRecord(files.log, kLogRecordLength, 1, mended))
    return IoStatus::Fail(CannotWrite(files.name + ".LOG"));
  return IoStatus::Ok();
}

}  // namespace

OpenedDieter OpenDieter(const DieterFiles& files, int fieldCount, DieterAccess access) {
  OpenedDieter opened;
  const bool mend = access == DieterAccess::Mend;
  // The screens' opening may create the log and mend its first record: one copy at a time. A
  // reader for other programs only reads: it takes no lock and tidies nothing.
  std::optional<FolderLock> lock;
  if (mend) {
    lock.emplace(files.plan.parent_path());
    if (!*lock) {
      opened.status = OpenedDieter::Damaged;
      opened.message = LockFailure(*lock);
      return opened;
    }
    RemoveStaleTemporaries(files, *lock);
  }
  std::string content;
  IoStatus st = ReadPlanText(files, content, opened.seen);
  if (st.error == ENOENT) return opened;  // Missing
  opened.status = OpenedDieter::Damaged;
  if (!st && st.error != kFileTooLarge) {
    opened.message = CannotRead(files.name, st);
    return opened;
  }
  std::optional<DietPlanRecord> plan;
  if (st) plan = ParsePlanLine(content, fieldCount);
  if (!plan) {
    opened.message = NoValidPlan(files);
    return opened;
  }
  // The log is opened for record access, which creates it empty when missing.
  if (IoStatus created = mend ? CreateIfMissing(files.log) : IoStatus::Ok(); !created) {
    opened.message = CannotRead(files.name + ".LOG", created);
    return opened;
  }
  long entries = EntryCountOf(*plan);
  if (RecordCount(files.log, kLogRecordLength) < entries) {
    opened.message = "FILE " + files.name + ".LOG IS DAMAGED: IT LACKS LOG RECORD " +
                     std::to_string(entries) + ".";
    return opened;
  }
  if (IoStatus mended = mend ? MendFirstRecord(files, *plan) : IoStatus::Ok(); !mended) {
    opened.message = mended.message;
    return opened;
  }
  opened.status = OpenedDieter::Ok;
  opened.plan = *plan;
  return opened;
}

namespace {

// Log record n from its bytes, refused when it holds values the program never writes.
IoStatus CheckedLogEntry(const DieterFiles& files, long n, std::span<const uint8_t> bytes,
                         LogEntryRecord& record) {
  record = DecodeLogEntry(bytes);
  if (LogEntryUsable(record)) return IoStatus::Ok();
  return IoStatus::Fail("FILE " + files.name + ".LOG IS DAMAGED: LOG RECORD " + std::to_string(n) +
                        " IS NOT VALID.");
}

// The message for a read of the log that failed; a short read names the first record missing.
IoStatus LogReadFailure(const DieterFiles& files, const IoStatus& st, long missing) {
  std::string log = files.name + ".LOG";
  if (st.error != 0) return IoStatus::Fail(CannotRead(log, st));
  return IoStatus::Fail("FILE " + log + " IS DAMAGED: IT LACKS LOG RECORD " +
                        std::to_string(missing) + ".");
}

}  // namespace

IoStatus ReadLogEntry(const DieterFiles& files, long n, LogEntryRecord& record) {
  std::vector<uint8_t> bytes;
  IoStatus st = ReadRecord(files.log, kLogRecordLength, n, bytes);
  if (!st) return LogReadFailure(files, st, n);
  return CheckedLogEntry(files, n, bytes, record);
}

IoStatus ReadLogEntries(const DieterFiles& files, long first, long last,
                        std::vector<LogEntryRecord>& out) {
  const long count = std::max(last - first + 1, 0L);
  out.assign(size_t(count), LogEntryRecord{});
  std::vector<uint8_t> bytes;
  if (IoStatus st = ReadRecordRange(files.log, kLogRecordLength, first, count, bytes); !st)
    return LogReadFailure(files, st, std::max(RecordCount(files.log, kLogRecordLength) + 1, first));
  for (long i = 0; i < count; ++i) {
    const auto record =
        std::span<const uint8_t>(bytes).subspan(size_t(i) * kLogRecordLength, kLogRecordLength);
    if (IoStatus checked = CheckedLogEntry(files, first + i, record, out[size_t(i)]); !checked)
      return checked;
  }
  return IoStatus::Ok();
}

IoStatus WriteBackup(const DieterFiles& files, const DietPlanRecord& plan) {
  FolderLock lock(files.backup.parent_path());
  if (!lock) return IoStatus::Fail(LockFailure(lock));
  IoStatus st = ReplaceFile(files.backup, PlanLine(plan));
  if (!st && !st.replaced)
    return IoStatus::Fail(CannotWrite(files.name + ".BAK") + " NOTHING WAS CHANGED.");
  return IoStatus::Ok();
}

IoStatus SaveDieter(const DieterFiles& files, const DietPlanRecord& plan, long n,
                    const LogEntryRecord& record, const PlanView& seen) {
  if (!LogEntryUsable(record))
    return IoStatus::Fail("THE DAY'S FIGURES ARE OUT OF RANGE. NOTHING WAS CHANGED.");
  FolderLock lock(files.plan.parent_path());
  if (!lock) return IoStatus::Fail(LockFailure(lock));
  std::string content;
  PlanView now;
  if (IoStatus st = ReadPlanText(files, content, now);
      !st && st.error != ENOENT && st.error != kFileTooLarge)
    return IoStatus::Fail(CannotRead(files.name, st));
  if (now != seen) {
    return IoStatus::Fail("FILE " + files.name +
                          " WAS CHANGED BY ANOTHER COPY OF THE PROGRAM. NOTHING WAS CHANGED.");
  }
  LogSnapshot before;
  if (!TakeSnapshot(files, n, before)) {
    return IoStatus::Fail("CANNOT READ FILE " + files.name + ".LOG. NOTHING WAS CHANGED.");
  }
  std::array<uint8_t, kLogRecordLength> bytes = EncodeLogEntry(record);
  if (!WriteRecord(files.log, kLogRecordLength, n, bytes))
    return Undone(files, n, before, files.name + ".LOG");
  IoStatus st = ReplaceFile(files.plan, PlanLine(plan));
  if (st) return st;
  if (st.replaced)
    return IoStatus::Fail("FILE " + files.name + " WAS SAVED, BUT THE DISK DID NOT CONFIRM IT.");
  return Undone(files, n, before, files.name);
}

}  // namespace fl
