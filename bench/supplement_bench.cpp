// Changes of the user's foods on the shipped database plus 5,000 foods of the user's, with
// FLUSER.DAT holding them as after any change the program made. An APPEND writes only the new
// record (in FLFOOD.DAT and FLUSER.DAT) and FL.HDR; an INSERT before the first of the user's foods
// rewrites the whole of FLFOOD.DAT (about 0.84 MB) through FLFOOD.DAT.tmp, FLUSER.DAT and FL.HDR
// the same way, each flushed to the disk. The folder is a real one under the system's temporary
// folder, so the figures include the fsyncs of that disk.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "fooddb/supplement_rewrite.h"
#include "storage/atomic_file.h"
#include "support/food_fixture.h"
#include "support/temp_folder.h"

namespace fl {
namespace {

constexpr int kUserFoods = 5000;

// The shipped files with 500 of the user's foods appended behind the last category.
struct Database {
  std::string food, index, user;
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
    db.user.append(bytes.begin(), bytes.end());
  }
  db.food += db.user;
  db.bounds.first[23] += kUserFoods;
  PutCategoryBounds(db.index, db.bounds);
  return db;
}

void ChangeUserFoods(benchmark::State& state, SupplementOperation op) {
  const Database db = ShippedPlusUserFoods();
  test::TempFolder folder;
  const FoodRecord food = test::MakeFixtureFood("BENCH FOOD", 7);
  for (auto _ : state) {
    state.PauseTiming();
    ReplaceFile(folder / "FLFOOD.DAT", db.food);
    ReplaceFile(folder / "FL.HDR", db.index);
    ReplaceFile(folder / "FLUSER.DAT", db.user);
    CategoryBounds bounds = db.bounds;
    state.ResumeTiming();
    RewriteOutcome outcome =
        RewriteSupplementary(folder.path(), bounds, op, bounds.Begin(22), food);
    if (!outcome.ok) state.SkipWithError(outcome.message.c_str());
  }
  state.counters["foods"] = double(db.bounds.End(22) - 1);
  state.counters["MB"] = double(db.food.size()) / 1e6;
}

void BM_AppendUserFood(benchmark::State& state) {
  ChangeUserFoods(state, SupplementOperation::Append);
}
BENCHMARK(BM_AppendUserFood)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_InsertUserFood(benchmark::State& state) {
  ChangeUserFoods(state, SupplementOperation::Insert);
}
BENCHMARK(BM_InsertUserFood)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace fl
