// foodledger meal "1 cup whole milk, 2 oz cheddar": a meal on one line, each item as understood
// and the meal's totals with %RDA as the planning screen shows them; --save writes a menu file
// through the save dialogue's writer.
#include <CLI/CLI.hpp>
#include <memory>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/food_output.h"
#include "cli/json_output.h"
#include "fooddb/food_file.h"
#include "meals/meal_line.h"
#include "meals/meal_menu.h"
#include "meals/menu_file.h"
#include "meals/system_date.h"

namespace fl {
namespace {

// CLI11 fills this through the shared pointer made in RegisterMealCommand, and RunMeal reads it
// once. saveGiven is set in the callback from the --save option's count, because an empty save
// string alone cannot tell a missing --save from --save "".
struct MealOptions {
  std::vector<std::string> line;
  std::string save;
  bool saveGiven = false;  // --save "" is a name, and a refused one
  bool force = false;
  bool json = false;
};

// A name the save dialogue would take: 1 to 8 letters or digits.
bool IsMenuName(const std::string& name) {
  // For example, "LUNCH1" passes, "my lunch" fails on the space, and "BREAKFAST" fails because it
  // has nine characters.
  return !name.empty() && name.size() <= 8 &&
         std::all_of(name.begin(), name.end(),
                     [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) != 0; });
}

// Refuses a --save name before anything is computed; empty when it may be written.
std::string SaveRefusal(const CommandContext& c, const MealOptions& options) {
  // This runs before the food files are loaded, so a bad name is refused at no cost.
  if (!options.saveGiven) return "";
  if (!IsMenuName(options.save))
    return "--save \"" + options.save + "\": a menu file name is 1 to 8 letters or digits";
  const std::string file = options.save + kMenuExtension;
  std::error_code ec;
  // The error_code overload does not throw. When the folder cannot be examined, exists returns
  // false and the name is treated as free.
  if (std::filesystem::exists(c.folder / file, ec) && !options.force)
    return file + " already exists in " + c.folder.string() + " (--force replaces it)";
  return "";
}

void WriteMealText(const CommandContext& c, const std::vector<MealLineItem>& items,
                   const MealState& meal) {
  // Typed item i is paired with menu entry i + 1, the entry RunMeal appended for it. Entry 0 is
  // never printed here.
  for (size_t i = 0; i < items.size(); ++i) {
    const MealItem& item = meal.menu.items[i + 1];
    std::string description = item.description;
    // Drops the stored description's trailing spaces. For an all-space description, npos + 1 wraps
    // to 0 and the string is emptied.
    description.erase(description.find_last_not_of(' ') + 1);
    c.out << items[i].text << '\t' << item.record << '\t' << description << '\t' << item.amount
          << " oz\t" << OuncesToGrams(item.amount) << " g\t" << item.calories << " kcal\n";
  }
  c.out << "TOTAL\n";
  WriteCompositionText(c.out, meal.shown);
}

// Uses the same i + 1 pairing as WriteMealText. "saved" appears only when a menu file was written.
void WriteMealJson(const CommandContext& c, const std::vector<MealLineItem>& items,
                   const MealState& meal, const FoodDatabase& db, const std::string& saved) {
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  for (size_t i = 0; i < items.size(); ++i) {
    const MealItem& item = meal.menu.items[i + 1];
    rows.push_back({{"typed", items[i].text},
                    {"food", FoodJson(db, item.record)},
                    {"ounces", JsonDecimal(item.amount)},
                    {"grams", OuncesToGrams(item.amount)},
                    {"kcal", JsonDecimal(item.calories)}});
  }
  nlohmann::ordered_json document = {{"items", rows}, {"totals", CompositionJson(meal.shown)}};
  if (!saved.empty()) document["saved"] = saved;
  WriteJson(c.out, document);
}

int RunMeal(CommandContext& c, const MealOptions& options) {
  // Every check that can refuse the command runs before anything is written: the save name first,
  // then the food files, then each typed item.
  if (const std::string refusal = SaveRefusal(c, options); !refusal.empty()) {
    c.err << "foodledger: meal: " << refusal << '\n';
    return kExitFailed;
  }
  FoodDatabase db;
  std::optional<FoodFile> foods;
  try {
    db = LoadFoodDatabase(c.folder, true);
    foods.emplace(FoodFile::Open(c.folder, db.bounds));
  } catch (const MissingFile& missing) {
    return ReportMissingFile(c, missing.name);
  }
  const std::vector<MealLineItem> items = ReadMealLine(Joined(options.line), db);
  // Too many items is the one fault named: listing each of thousands would bury it.
  if (items.size() > size_t(kMaxMealItems)) {
    c.err << "foodledger: meal: a meal holds at most 16 foods, not " << items.size() << '\n';
    return kExitFailed;
  }
  // Each faulty item is named on its own line before the command fails, so one run reports all of
  // them and no menu is saved.
  bool faults = false;
  for (const MealLineItem& item : items) {
    if (item.error.empty()) continue;
    c.err << "foodledger: meal: " << QuotedInput(item.text) << ": " << item.error << '\n';
    faults = true;
  }
  if (faults) return kExitFailed;

  // The planning screen's arithmetic: the items, then RecomputeMeal and the totals shown.
  MealState meal;
  meal.menu.dateText = SystemDateText();
  for (const MealLineItem& item : items) AppendItem(meal.menu, {item.record, item.ounces, "", 0});
  // RecomputeMeal must come before ShowMealTotals, and both before any output, because the writers
  // print meal.shown as these calls leave it.
  RecomputeMeal(meal, *foods);
  ShowMealTotals(meal);
  std::string saved;
  // The file is written before anything goes to standard output. A failed write therefore exits
  // with kExitFailed and prints no analysis.
  if (!options.save.empty()) {
    saved = options.save + kMenuExtension;
    const IoStatus st = WriteMenuFile(c.folder / saved, meal.menu);
    if (!st) {
      c.err << "foodledger: meal: " << saved << " cannot be written: " << st.message << '\n';
      return kExitFailed;
    }
  }
  if (options.json)
    WriteMealJson(c, items, meal, db, saved);
  else
    WriteMealText(c, items, meal);
  // With --json the file name is the document's "saved" field. Otherwise it goes to standard
  // error, so standard output holds only the analysis.
  if (!saved.empty() && !options.json) c.err << "foodledger: meal: saved as " << saved << '\n';
  return kExitDone;
}

}  // namespace

void RegisterMealCommand(CLI::App& parent, CommandRun& run) {
  // Shared by the option bindings, the callback and the action, so the parsed values outlive this
  // function.
  auto options = std::make_shared<MealOptions>();
  CLI::App* meal = parent.add_subcommand("meal", "Analyse a meal typed on one line");
  meal->footer(
      "ITEMS are separated by commas, each an amount, a measure or one of the food's household "
      "portions, and the food's words: \"1 cup whole milk, 1 medium banana, 2 oz cheddar\". "
      "Prints each item as understood (the food taken, its amount in ounces and grams, its kcal), then the meal's totals with %RDA as the planning screen "
      "shows them. An item that cannot be taken is named with the reason, and nothing is saved.");
  meal->add_option("items", options->line, "The meal")->required()->type_name("ITEMS");
  CLI::Option* save =
      meal->add_option("--save", options->save,
                       "Write NAME.MNU in the data folder, for the screens to read back")
          ->type_name("NAME");
  meal->add_flag("--force", options->force, "With --save: replace an existing NAME.MNU")
      ->needs(save);
  meal->add_flag("--json", options->json, "Print one JSON object");
  meal->callback([&run, options, save] {
    options->saveGiven = save->count() > 0;
    // Only saving needs a writable folder. --save "" still asks for a seeded folder, and
    // SaveRefusal then refuses the empty name.
    run.need = options->save.empty() ? FolderNeed::kSeeded : FolderNeed::kWritable;
    run.action = [options](CommandContext& c) { return RunMeal(c, *options); };
  });
}

}  // namespace fl
