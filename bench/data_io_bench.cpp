// The data commands on large inputs: `export log` of a 100,000-record log to CSV (the plan and
// log read, every record checked, the table made and written as text), and `import foods` of
// 5,000 foods into the shipped database (read, checked, converted, and added in one staged
// rewrite: the counter `rewrites` shows how many times FLFOOD.DAT was replaced).
//
// A log that long spans more days than the two-digit years hold, so its dates run through
// 1900..1999 again and again; every record still passes the reader's checks.
#include <benchmark/benchmark.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "cli/command_line.h"
#include "diet/calendar.h"
#include "diet/dieter_files.h"
#include "diet/log_export.h"
#include "fooddb/food_csv_import.h"
#include "storage/atomic_file.h"
#include "support/temp_folder.h"

namespace fl {
namespace {

constexpr long kLogRecords = 100000;
constexpr int kImportedFoods = 5000;

void WriteLongLog(const test::TempFolder& folder) {
  DietPlanRecord plan{"M", 35,   70,   "M", 2415019, {1, 1, 0}, 180, 2415110, {4, 1, 0},
                      165, 3236, 2652, float(kLogRecords), 0, 180, 0, 0, 0};
  folder.Write("JOHN", PlanLine(plan));
  std::string log;
  log.reserve(size_t(kLogRecords) * kLogRecordLength);
  CalendarDate date = plan.start;
  float weight = 180;
  for (long n = 1; n <= kLogRecords; ++n) {
    const LogEntryRecord r =
        n == 1 ? FirstLogEntry(plan)
               : MakeLogEntry(date, 3236, 2652, 2000, n % 7 == 0 ? weight : 0, weight);
    const auto bytes = EncodeLogEntry(r);
    log.append(bytes.begin(), bytes.end());
    date = NextDate(date);
    if (date.year > 99) date.year = 0;
    weight = weight > 120 ? weight - 0.01f : 180;
  }
  folder.Write("JOHN.LOG", log);
}

void BM_ExportLogToCsv(benchmark::State& state) {
  test::TempFolder folder;
  WriteLongLog(folder);
  size_t bytes = 0;
  for (auto _ : state) {
    DataTable table;
    if (IoStatus st = LogTable(folder.path(), "JOHN", table); !st)
      state.SkipWithError(st.message.c_str());
    const std::string csv = CsvText(table);
    bytes = csv.size();
    benchmark::DoNotOptimize(csv.data());
  }
  state.counters["records"] = double(kLogRecords);
  state.counters["MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_ExportLogToCsv)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same through the command line, as `foodledger export log JOHN` runs it.
void BM_ExportLogCommand(benchmark::State& state) {
  test::TempFolder folder;
  WriteLongLog(folder);
  const std::string data = folder.path().string();
  const char* argv[] = {"foodledger", "--data", data.c_str(), "export", "log", "JOHN"};
  DataFolderInputs inputs;
  inputs.current = folder.path();
  for (auto _ : state) {
    std::ostringstream out, err;
    if (RunCommandLine(6, argv, inputs, out, err, [](const auto&) { return 99; }) != 0)
      state.SkipWithError(err.str().c_str());
    benchmark::DoNotOptimize(out.str().size());
  }
  state.counters["records"] = double(kLogRecords);
}
BENCHMARK(BM_ExportLogCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

std::string FoodsCsv() {
  std::string csv =
      "description,serving_oz,calories_kcal,protein_g,carbohydrates_g,fat_g,fiber_g,"
      "cholesterol_mg,sodium_mg,potassium_mg,vitamin_a_iu,vitamin_c_mg,thiamine_mg,"
      "riboflavin_mg,niacin_mg,calcium_mg,iron_mg,phosphorus_mg\r\n";
  for (int i = 0; i < kImportedFoods; ++i)
    csv += "\"FOOD " + std::to_string(i) + ", HOMEMADE\",3.5," + std::to_string(i % 900) +
           ",12.5,30.1,8.2,2.5,40,300,250,500,12,.35,.4,3.1,120,2.2,180\r\n";
  return csv;
}

void BM_ImportFoods(benchmark::State& state) {
  const std::filesystem::path shipped = std::filesystem::path(FL_SOURCE_DIR) / "data";
  std::string food, index;
  if (!ReadWholeFile(shipped / "FLFOOD.DAT", food) || !ReadWholeFile(shipped / "FL.HDR", index))
    throw std::runtime_error("the shipped database is missing from data/");
  test::TempFolder folder;
  folder.Write("foods.csv", FoodsCsv());
  int rewrites = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ReplaceFile(folder / "FLFOOD.DAT", food);
    ReplaceFile(folder / "FL.HDR", index);
    rewrites = 0;
    state.ResumeTiming();
    const FoodImport import =
        ImportFoodsCsv(folder.path(), folder / "foods.csv", false, [&](std::string_view step) {
          if (step == "FLFOOD.DAT") ++rewrites;
        });
    if (!import.read.ok() || !import.write.ok) state.SkipWithError("the import failed");
  }
  state.counters["foods"] = kImportedFoods;
  state.counters["rewrites"] = rewrites;
}
BENCHMARK(BM_ImportFoods)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace fl
