// The food list on the shipped database (7,703 foods): a page is 20 record reads wherever it
// lies, so the first page, PgDn, End and a letter jump cost the same.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "console/list_select.h"
#include "fooddb/food_browser_list.h"
#include "fooddb/food_browser_page.h"
#include "support/scripted_keys.h"

namespace fl {
namespace {

const std::filesystem::path kData = std::filesystem::path(FL_SOURCE_DIR) / "data";

struct ShippedDatabase {
  CategoryBounds bounds = LoadCategoryBounds(kData);
  FoodFile foods = FoodFile::Open(kData, bounds);
};

// FillFoodPage alone: the first page of DAIRY (the file's first records) and of BABY FOOD (near
// its end), and VEGETABLES' page at its middle.
void BM_FillFoodPage(benchmark::State& state) {
  ShippedDatabase db;  // opened as food analysis opens it, outside the timing
  int category = int(state.range(0));
  CategoryRange range{db.bounds.Begin(category), db.bounds.End(category)};
  long r0 = state.range(1) ? MiddlePage(range) : FirstPage(range);
  for (auto _ : state) benchmark::DoNotOptimize(FillFoodPage(db.foods, range, r0));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FillFoodPage)
    ->Args({1, 0})
    ->Args({21, 0})
    ->Args({3, 1})
    ->ArgNames({"category", "middle"});

// One list key served as the program serves it: the page filled and drawn on the screen model.
// VEGETABLES, 814 foods (41 pages).
void ServeKey(benchmark::State& state, int listKey) {
  ShippedDatabase db;  // opened as food analysis opens it, outside the timing
  test::ScriptedConsole session;
  BrowseState browse;
  BrowseContext ctx{session.con, kData, db.bounds, browse, db.foods};
  FoodList list(ctx, 3);
  list.ShowFirstPage();
  for (auto _ : state) list.Serve(listKey);
  benchmark::DoNotOptimize(session.con.screen());
  state.SetItemsProcessed(state.iterations());
}

void BM_PgDn(benchmark::State& state) {
  ServeKey(state, kListPgDn);
}
void BM_End(benchmark::State& state) {
  ServeKey(state, kListEnd);
}
void BM_Five(benchmark::State& state) {
  ServeKey(state, kListFive);
}
void BM_LetterJump(benchmark::State& state) {
  ServeKey(state, kListLetterA + ('S' - 'A'));
}
void BM_Down(benchmark::State& state) {
  ServeKey(state, kListMoved);
}  // rows drawn again
BENCHMARK(BM_PgDn);
BENCHMARK(BM_End);
BENCHMARK(BM_Five);
BENCHMARK(BM_LetterJump);
BENCHMARK(BM_Down);

}  // namespace
}  // namespace fl
