// The log reader (NAME.LOG): the input is the log of a registered dieter whose plan counts every
// whole record in it. LIST LOG pages through all of it, then UPDATE records one more day.
#include <algorithm>
#include <string>

#include "diet/diet_manager.h"
#include "diet/dieter_files.h"
#include "fuzz_support.h"

namespace fl {
namespace {

// The man of 35 as registered, with EntryCount set to the log's records.
DietPlanRecord ManWithEntries(long entries) {
  DietPlanRecord p{"M", 35,   70,   "M", 2447527, {1, 1, 89}, 180, 2447617, {4, 1, 89},
                   165, 3236, 2652, 1,   0,       180,        0,   0,       0};
  p.entryCount = float(entries);
  p.totalCalories = 2000 * float(entries - 1);
  return p;
}

void RunDiet(const std::string& keys) {
  fuzz::ListedKeys listed(fuzz::KeysOf(keys));
  Console con(listed);
  DietState state;
  int menuPosition = 1;
  DietContext ctx{con, fuzz::FuzzFolder(), menuPosition, state, 0};
  try {
    RunDietManager(ctx);
  } catch (const fuzz::KeysUsedUp&) {
  }
}

}  // namespace
}  // namespace fl

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view log = fl::fuzz::AsText(data, size);
  long entries = std::max<long>(1, long(size / fl::kLogRecordLength));
  fl::fuzz::PutFile("JOHN", fl::PlanLine(fl::ManWithEntries(entries)));
  fl::fuzz::PutFile("JOHN.LOG", log);
  for (size_t at = 0; at + fl::kLogRecordLength <= size; at += fl::kLogRecordLength) {
    (void)fl::LogEntryUsable(
        fl::DecodeLogEntry(std::span<const uint8_t>(data + at, fl::kLogRecordLength)));
  }
  fl::RunDiet("vv\rJOHN\r" + std::string(size / 200 + 2, '\r') + "\x1b");
  fl::fuzz::PutFile("JOHN.LOG", log);  // the opening may have mended record 1
  fl::RunDiet("v\rJOHN\r\r2000\rY\r\x1b");
  return 0;
}
