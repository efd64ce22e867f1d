#include "diet/dieter_files.h"

#include <cmath>
#include <fstream>
#include <vector>

#include "storage/atomic_file.h"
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

// Beyond this a record number would no longer be exact in single precision.
constexpr float kMostEntries = 16777215;

bool EntryCountUsable(float count) {
  return count >= 1 && count <= kMostEntries && count == std::floor(count);
}

std::string CannotWrite(const std::string& fileName) {
  return "CANNOT WRITE FILE " + fileName + ". NOTHING WAS CHANGED.";
}

// What a log record write is about to change, so that a failed save can put it back.
struct LogSnapshot {
  bool existed = false;
  std::uintmax_t size = 0;
  bool hadRecord = false;
  std::vector<uint8_t> record;
};

LogSnapshot TakeSnapshot(const std::filesystem::path& log, long n) {
  LogSnapshot s;
  std::error_code ec;
  s.existed = std::filesystem::exists(log, ec);
  if (s.existed) s.size = std::filesystem::file_size(log, ec);
  s.hadRecord = bool(ReadRecord(log, kLogRecordLength, n, s.record));
  return s;
}

void Restore(const std::filesystem::path& log, long n, const LogSnapshot& s) {
  std::error_code ec;
  if (s.hadRecord) {
    (void)WriteRecord(log, kLogRecordLength, n, s.record);
  } else if (!s.existed) {
    std::filesystem::remove(log, ec);
  } else if (std::filesystem::is_regular_file(log, ec)) {
    std::filesystem::resize_file(log, s.size, ec);
  }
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
  if (!EntryCountUsable(plan.entryCount)) return std::nullopt;
  return plan;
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

bool PlanFileExists(const DieterFiles& files) {
  std::string content;
  return bool(ReadWholeFile(files.plan, content));
}

OpenedDieter OpenDieter(const DieterFiles& files, int fieldCount) {
  OpenedDieter opened;
  std::string content;
  if (!ReadWholeFile(files.plan, content)) return opened;  // Missing
  // The log is opened for record access, which creates it empty when missing.
  { std::ofstream create(files.log, std::ios::binary | std::ios::app); }
  opened.status = OpenedDieter::Damaged;
  std::optional<DietPlanRecord> plan = ParsePlanLine(content, fieldCount);
  if (!plan) {
    opened.message = "FILE " + files.name + " IS DAMAGED: IT HOLDS NO VALID PLAN.";
    return opened;
  }
  long entries = EntryCountOf(*plan);
  if (RecordCount(files.log, kLogRecordLength) < entries) {
    opened.message = "FILE " + files.name + ".LOG IS DAMAGED: IT LACKS LOG RECORD " +
                     std::to_string(entries) + ".";
    return opened;
  }
  opened.status = OpenedDieter::Ok;
  opened.plan = *plan;
  return opened;
}

IoStatus ReadLogEntry(const DieterFiles& files, long n, LogEntryRecord& record) {
  std::vector<uint8_t> bytes;
  IoStatus st = ReadRecord(files.log, kLogRecordLength, n, bytes);
  if (!st) {
    return IoStatus::Fail("FILE " + files.name + ".LOG IS DAMAGED: IT LACKS LOG RECORD " +
                          std::to_string(n) + ".");
  }
  record = DecodeLogEntry(bytes);
  return st;
}

IoStatus WriteBackup(const DieterFiles& files, const DietPlanRecord& plan) {
  if (!ReplaceFile(files.backup, PlanLine(plan)))
    return IoStatus::Fail(CannotWrite(files.name + ".BAK"));
  return IoStatus::Ok();
}

IoStatus SaveDieter(const DieterFiles& files, const DietPlanRecord& plan, long n,
                    const LogEntryRecord& record) {
  LogSnapshot before = TakeSnapshot(files.log, n);
  std::array<uint8_t, kLogRecordLength> bytes = EncodeLogEntry(record);
  if (!WriteRecord(files.log, kLogRecordLength, n, bytes)) {
    Restore(files.log, n, before);
    return IoStatus::Fail(CannotWrite(files.name + ".LOG"));
  }
  if (!ReplaceFile(files.plan, PlanLine(plan))) {
    Restore(files.log, n, before);
    return IoStatus::Fail(CannotWrite(files.name));
  }
  return IoStatus::Ok();
}

}  // namespace fl
