// foodledger show FOOD [AMOUNT [MEASURE]]: a food's 16 values and their %RDA for an amount, as
// the acceptance screen computes and writes them.
#include <CLI/CLI.hpp>
#include <memory>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/food_output.h"
#include "cli/json_output.h"
#include "meals/meal_line.h"
#include "meals/meal_menu.h"

namespace fl {
namespace {

struct ShowOptions {
  std::vector<std::string> args;
  bool json = false;
};

// FOOD... [AMOUNT [MEASURE]]: the amount is read from the end, so the food's words need no quotes.
struct ShowRequest {
  std::string food;
  std::string number = "100";
  std::string measure = "g";
};

ShowRequest SplitRequest(std::vector<std::string> args) {
  ShowRequest request;
  const size_t n = args.size();
  if (n >= 3 && MeasureWord(args[n - 1]) && ParseAmountNumber(args[n - 2])) {
    request.number = args[n - 2];
    request.measure = args[n - 1];
    args.resize(n - 2);
  } else if (n >= 2 && ParseAmountNumber(args[n - 1]) && !ParseAmountNumber(args[0])) {
    request.number = args[n - 1];  // grams
    args.resize(n - 1);
  }
  for (const std::string& a : args) request.food += (request.food.empty() ? "" : " ") + a;
  return request;
}

int RunShow(CommandContext& c, const ShowOptions& options) {
  const ShowRequest request = SplitRequest(options.args);
  const AmountPick amount = PickAmount(request.number, request.measure);
  if (!amount.error.empty()) {
    c.err << "foodledger: show: " << amount.error << '\n';
    return kExitFailed;
  }
  FoodDatabase db;
  try {
    db = LoadFoodDatabase(c.folder);
  } catch (const MissingFile& missing) {
    return ReportMissingFile(c, missing.name);
  }
  const FoodPick pick = PickFood(request.food, db);
  if (!pick.error.empty()) {
    c.err << "foodledger: show: " << pick.error << '\n';
    return kExitFailed;
  }
  const FoodRecord food = *db.Record(pick.record);
  Composition shown;
  ComputeItemComposition(food, amount.ounces, shown);
  const std::string measure(MeasureWord(request.measure)->name);
  if (options.json) {
    WriteJson(c.out, {{"food", FoodJson(db, pick.record)},
                      {"amount",
                       {{"number", *ParseAmountNumber(request.number)},
                        {"measure", measure},
                        {"ounces", amount.ounces},
                        {"grams", OuncesToGrams(amount.ounces)}}},
                      {"composition", CompositionJson(shown)}});
    return kExitDone;
  }
  const nlohmann::ordered_json named = FoodJson(db, pick.record);
  c.out << pick.record << '\t' << named["category"].get<std::string>() << '\t'
        << named["description"].get<std::string>() << '\n'
        << request.number << ' ' << measure << " = " << amount.ounces << " oz = "
        << OuncesToGrams(amount.ounces) << " g\n";
  WriteCompositionText(c.out, shown);
  return kExitDone;
}

}  // namespace

void RegisterShowCommand(CLI::App& parent, CommandRun& run) {
  auto options = std::make_shared<ShowOptions>();
  CLI::App* show = parent.add_subcommand("show", "Show a food's nutrients for an amount");
  show->footer(
      "FOOD is a record number or words (the best match is taken and named on the first line). "
      "AMOUNT is a number, in grams unless a MEASURE follows: ounce (oz), cup, tablespoon "
      "(tbsp), teaspoon (tsp), jigger, pint, quart, gram (g), milliliter (ml), liter (l), with "
      "the limits and arithmetic of the food acceptance screen. The default is 100 g. Prints "
      "the 16 values and their %RDA as that screen shows them.");
  show->add_option("food", options->args, "FOOD [AMOUNT [MEASURE]]")
      ->required()
      ->type_name("FOOD [AMOUNT [MEASURE]]");
  show->add_flag("--json", options->json, "Print one JSON object");
  show->callback([&run, options] {
    run.need = FolderNeed::kSeeded;
    run.action = [options](CommandContext& c) { return RunShow(c, *options); };
  });
}

}  // namespace fl
