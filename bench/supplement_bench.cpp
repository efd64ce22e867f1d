// An APPEND to the user's foods on the shipped database (7,703 foods) plus 500 foods of the
// user's: the whole FLFOOD.DAT (about 0.5 MB) read, written once to FLFOOD.DAT.tmp and renamed,
// FLUSER.DAT and FL.HDR the same way, each flushed to the disk. The folder is a real one under
// the system's temporary folder, so the figure includes the fsyncs of that disk.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "fooddb/supplement_rewrite.h"
#include "storage/atomic_file.h"
#include "support/food_fixture.h"
#include "support/temp_folder.h"

namespace fl {
namespace {

constexpr int kUserFoods = 500;

// The shipped files with 500 of the user's foods appended behind the last category.
struct Database {
  std::string food, index;
  CategoryBounds bounds;
};

Database ShippedPlusUserFoods() {
  const std::filesystem::path data = std::filesystem::path(FL_SOURCE_DIR) / "data";
  Database db;
  if (!ReadWholeFile(data / "FLFOOD.DAT", db.food) || !ReadWholeFile(data / "FL.HDR", db.index))
    throw std::runtime_error("the shipped database is missing from data/");
  db.bounds = LoadCategoryBounds(data);
  db.food.resize(size_t(db.bounds.End(22) - 1) * kFoodRecordLength);
  for (int i = 0; i < kUserFoods; ++i) {
    auto bytes = EncodeFoodRecord(test::MakeFixtureFood("USER FOOD " + std::to_string(i), i));
    db.food.append(bytes.begin(), bytes.end());
  }
  db.bounds.first[23] += kUserFoods;
  PutCategoryBounds(db.index, db.bounds);
  return db;
}

void BM_AppendUserFood(benchmark::State& state) {
  const Database db = ShippedPlusUserFoods();
  test::TempFolder folder;
  const FoodRecord food = test::MakeFixtureFood("BENCH FOOD", 7);
  for (auto _ : state) {
    state.PauseTiming();
    ReplaceFile(folder / "FLFOOD.DAT", db.food);
    ReplaceFile(folder / "FL.HDR", db.index);
    CategoryBounds bounds = db.bounds;
    state.ResumeTiming();
    RewriteOutcome outcome =
        RewriteSupplementary(folder.path(), bounds, SupplementOperation::Append, 0, food);
    if (!outcome.ok) state.SkipWithError(outcome.message.c_str());
  }
  state.counters["foods"] = double(db.bounds.End(22) - 1);
  state.counters["MB"] = double(db.food.size()) / 1e6;
}
BENCHMARK(BM_AppendUserFood)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace fl
