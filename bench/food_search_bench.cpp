// Finding a food: one search over the shipped foods plus 5,000 of the user's own, the words
// parsed and every description matched and ranked, as the find line and `foodledger find` do.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "fooddb/food_record.h"
#include "fooddb/food_search.h"
#include "storage/atomic_file.h"

namespace fl {
namespace {

const std::filesystem::path kData = std::filesystem::path(FL_SOURCE_DIR) / "data";
constexpr long kOwnFoods = 5000;

// The shipped database with 5,000 own foods after it, their names made of everyday words so
// that searches match some of them.
struct BigDatabase {
  BigDatabase() {
    bounds = LoadCategoryBounds(kData);
    ReadWholeFile(kData / kFoodFileName, foodFile);
    const char* words[] = {"MILK", "CHICK", "BREAD", "SOUP", "RICE", "CAKE", "BEANS", "JUICE"};
    for (long i = 0; i < kOwnFoods; ++i) {
      FoodRecord food;
      SetDescription(food, std::string("MY ") + words[i % 8] + "," + words[(i / 8) % 8] +
                               " NO " + std::to_string(i));
      const auto bytes = EncodeFoodRecord(food);
      foodFile.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    bounds.first[kSupplementaryCategory + 1] += kOwnFoods;
  }
  CategoryBounds bounds;
  std::string foodFile;
};

void SearchFor(benchmark::State& state, const char* words) {
  const BigDatabase db;  // read outside the timing, as the command reads the file once
  size_t found = 0;
  for (auto _ : state) {
    const std::vector<FoodMatch> matches = FindFoods(FoodQuery::Parse(words), db.foodFile, db.bounds);
    found = matches.size();
    benchmark::DoNotOptimize(matches.data());
  }
  state.counters["foods"] = double(db.bounds.End(kSupplementaryCategory) - 1);
  state.counters["matches"] = double(found);
}
BENCHMARK_CAPTURE(SearchFor, milk, "milk")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SearchFor, whole_milk, "whole milk")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SearchFor, chicken_breast_roasted, "chicken breast roasted")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SearchFor, no_match, "zzz")->Unit(benchmark::kMicrosecond);

// The words alone: each typed word's forms through the abbreviation table.
void ParseWords(benchmark::State& state, const char* words) {
  for (auto _ : state) benchmark::DoNotOptimize(FoodQuery::Parse(words));
}
BENCHMARK_CAPTURE(ParseWords, chicken_breast_roasted, "chicken breast roasted")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ParseWords, no_match, "zzz")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fl
