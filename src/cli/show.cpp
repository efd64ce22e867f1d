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

// args takes every positional word: the food's words and any amount and measure together.
struct ShowOptions {
  std::vector<std::string> args;
  bool json = false;
  bool portions = false;
};

// FOOD... [AMOUNT [MEASURE...]]: the amount is the last number after the food's first word, so
// the food's words need no quotes ("show banana 1 medium", "show 26 2 oz"); grams when no
// measure follows it, 100 g when there is no amount.
struct ShowRequest {
  std::string food;
  std::string number = "100";
  std::string measure = "g";
};

// The search starts at the second word, so the first word always belongs to the food, and the last
// amount word wins. [whole, milk, 1, cup] gives food "whole milk", number "1", measure "cup". [26,
// 2, oz] gives food "26" at 2 oz. [banana] keeps 100 g.
ShowRequest SplitRequest(const std::vector<std::string>& args) {
  ShowRequest request;
  size_t amount = args.size();
  for (size_t i = 1; i < args.size(); ++i)
    if (IsAmountWord(args[i])) amount = i;
  request.food = Joined(args, 0, amount);
  if (amount < args.size()) {
    request.number = args[amount];
    if (amount + 1 < args.size()) request.measure = Joined(args, amount + 1, args.size());
  }
  return request;
}

// With no portions, JSON gets an empty portions array, while text prints the food line and a
// warning on standard error. Both still return kExitDone.
int ListPortions(CommandContext& c, const FoodDatabase& db, long record, bool json) {
  const std::vector<FoodPortion> portions = db.PortionsOf(record);
  if (json) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const FoodPortion& p : portions)
      rows.push_back(
          {{"amount", JsonDecimal(p.amount)}, {"name", p.name}, {"grams", JsonDecimal(p.grams)}});
    WriteJson(c.out, {{"food", FoodJson(db, record)}, {"portions", rows}});
    return kExitDone;
  }
  // FoodJson is reused in text mode only to fetch the category and description strings.
  const nlohmann::ordered_json named = FoodJson(db, record);
  c.out << record << '\t' << named["category"].get<std::string>() << '\t'
        << named["description"].get<std::string>() << '\n';
  for (const FoodPortion& p : portions) c.out << p.amount << ' ' << p.name << '\t' << p.grams << " g\n";
  if (portions.empty()) c.err << "foodledger: show: the food has no household portions\n";
  return kExitDone;
}

int RunShow(CommandContext& c, const ShowOptions& options) {
  // With --portions every word names the food; only food is set, and no amount is split off.
  const ShowRequest request = options.portions ? ShowRequest{Joined(options.args)}
                                               : SplitRequest(options.args);
  FoodDatabase db;
  try {
    db = LoadFoodDatabase(c.folder, true);
  } catch (const MissingFile& missing) {
    return ReportMissingFile(c, missing.name);
  }
  const FoodPick pick = PickFood(request.food, db);
  if (!pick.error.empty()) {
    c.err << "foodledger: show: " << pick.error << '\n';
    return kExitFailed;
  }
  // Listing portions needs only the food, so it returns before any amount is parsed.
  if (options.portions) return ListPortions(c, db, pick.record, options.json);
  // The food's own portions are passed so that a MEASURE can name one of them as well as a unit.
  const AmountPick amount = PickAmount(request.number, request.measure, db.PortionsOf(pick.record));
  if (!amount.error.empty()) {
    c.err << "foodledger: show: " << amount.error << '\n';
    return kExitFailed;
  }
  const FoodRecord food = *db.Record(pick.record);
  Composition shown;
  ComputeItemComposition(food, amount.ounces, shown);
  // A known measure word is printed under its unit's own name, whatever spelling was typed.
  // Anything else, such as a portion name, is printed as typed.
  const std::optional<MeasureUnit> unit = MeasureWord(request.measure);
  const std::string measure = unit ? std::string(unit->name) : request.measure;
  if (options.json) {
    WriteJson(c.out, {{"food", FoodJson(db, pick.record)},
                      {"amount",
                       {{"number", JsonDecimal(*ParseAmountNumber(request.number))},
                        {"measure", measure},
                        {"ounces", JsonDecimal(amount.ounces)},
                        {"grams", OuncesToGrams(amount.ounces)}}},
                      {"composition", CompositionJson(shown)}});
    return kExitDone;
  }
  const nlohmann::ordered_json named = FoodJson(db, pick.record);
  // Text form: record, category and description, then the typed number and measure with its ounces
  // and grams, then the composition lines.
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
      "the limits and arithmetic of the food acceptance screen, or one of the food's household "
      "portions (show FOOD --portions lists them: 1 medium, 1 slice ...). The default is 100 g. "
      "Prints the 16 values and their %RDA as that screen shows them.");
  show->add_option("food", options->args, "FOOD [AMOUNT [MEASURE]]")
      ->required()
      ->type_name("FOOD [AMOUNT [MEASURE]]");
  show->add_flag("--portions", options->portions,
                 "List the food's household portions (1 medium, 1 slice, 1 cup, chopped ...)");
  show->add_flag("--json", options->json, "Print one JSON object");
  show->callback([&run, options] {
    // show only reads, so a seeded folder is enough.
    run.need = FolderNeed::kSeeded;
    run.action = [options](CommandContext& c) { return RunShow(c, *options); };
  });
}

}  // namespace fl
