// foodledger export log|menu|foods: the dieter's log or plan, a saved menu, or foods, as CSV or
// JSON for other programs, through the readers and the arithmetic the screens use.
#include <CLI/CLI.hpp>
#include <memory>
#include <string>

#include "cli/commands.h"
#include "cli/table_output.h"
#include "diet/log_export.h"
#include "fooddb/food_category.h"
#include "fooddb/food_table.h"
#include "meals/menu_export.h"

namespace fl {
namespace {

// Shared through a shared_ptr by the CLI11 option bindings, the subcommand callback and the
// action, so the parsed values are still alive when the action runs after parsing. Each subcommand
// has its own instance, and the fields it does not use keep their defaults.
struct ExportOptions {
  TableOutput output;
  std::string name;      // dieter, or menu file
  bool plan = false;     // log: the plan instead of the records
  bool own = false;      // foods: the user's own only
  std::string category;  // foods: one category
};

using TableMaker = std::function<IoStatus(const std::filesystem::path&, DataTable&)>;

// The export's action: make the table in the data folder, then write it.
void SetAction(CommandRun& run, std::shared_ptr<ExportOptions> options, TableMaker make) {
  // kExisting: an export only reads, so no folder is created or seeded for it. A file that is not
  // there comes back as the maker's failing IoStatus.
  run.need = FolderNeed::kExisting;
  // options and make are captured by value, so the action keeps them after SetAction returns and
  // runs later with the data folder the context carries.
  run.action = [options, make](CommandContext& c) {
    DataTable table;
    // A failing maker returns before WriteTable, so a half-made table is never printed; Fail is
    // given the maker's own message.
    if (IoStatus st = make(c.folder, table); !st) return Fail(c, st.message);
    return WriteTable(c, table, options->output);
  };
}

void AddLog(CLI::App& parent, CommandRun& run) {
  auto options = std::make_shared<ExportOptions>();
  CLI::App* log = parent.add_subcommand("log", "A dieter's log, one row per day");
  log->footer(
      "Columns: date (YYYY-MM-DD), day_number, actual_weight (empty when not weighed), "
      "computed_weight, maintenance_calories, diet_calories, calories_eaten (empty on the day of "
      "registration). With --plan: the plan instead, one row.");
  log->add_option("name", options->name, "The dieter")->required()->type_name("NAME");
  log->add_flag("--plan", options->plan, "Export the dieter's plan instead of the log");
  AddTableOutputOptions(*log, options->output);
  // CLI11 runs this only when "log" was given and parsed. The maker reads options->plan and
  // options->name only when the action runs, not here.
  log->callback([&run, options] {
    SetAction(run, options, [options](const std::filesystem::path& folder, DataTable& table) {
      // Chooses the function first, then calls it: PlanTable and LogTable take the same folder,
      // dieter name and table.
      return (options->plan ? PlanTable : LogTable)(folder, options->name, table);
    });
  });
}

void AddMenu(CLI::App& parent, CommandRun& run) {
  auto options = std::make_shared<ExportOptions>();
  CLI::App* menu = parent.add_subcommand("menu", "A saved menu with its totals and %RDA");
  menu->footer(
      "Columns: record, description, ounces, grams and the 16 nutrients for the amount; then a "
      "TOTAL row and a % RDA row, the figures of the planning screen.");
  menu->add_option("file", options->name, "The menu file, with or without .MNU")
      ->required()
      ->type_name("FILE");
  AddTableOutputOptions(*menu, options->output);
  menu->callback([&run, options] {
    SetAction(run, options, [options](const std::filesystem::path& folder, DataTable& table) {
      return MenuTable(folder, options->name, table);
    });
  });
}

void AddFoods(CLI::App& parent, CommandRun& run) {
  auto options = std::make_shared<ExportOptions>();
  CLI::App* foods = parent.add_subcommand("foods", "Foods with their values per 100 g");
  foods->footer(
      "Columns: record, category, description, serving_g (100) and the 16 nutrients per 100 g. "
      "`export foods --own` is the format `import foods` reads.");
  CLI::Option* own = foods->add_flag("--own", options->own, "Only your own foods");
  foods->add_option("--category", options->category, "Only the foods of one category")
      ->type_name("NAME")
      ->excludes(own);
  AddTableOutputOptions(*foods, options->output);
  foods->callback([&run, options] {
    // Stays 0 when neither --own nor --category is given. --category excludes --own, so at most
    // one of them sets it.
    int category = options->own ? kSupplementaryCategory : 0;
    if (!options->category.empty()) {
      const std::optional<int> named = CategoryNamed(options->category);
      // The unknown name is thrown as a CLI11 validation error before SetAction, so run.action is
      // never set for this command line.
      if (!named)
        throw CLI::ValidationError("--category", "no category '" + options->category + "'");
      category = *named;
    }
    // The category is resolved once, here, and captured by value; the log and menu makers instead
    // read their options when the action runs.
    SetAction(run, options, [category](const std::filesystem::path& folder, DataTable& table) {
      return FoodsTable(folder, category, table);
    });
  });
}

}  // namespace

void RegisterExportCommand(CLI::App& parent, CommandRun& run) {
  CLI::App* exporting =
      parent.add_subcommand("export", "Write the log, a menu or foods as CSV or JSON");
  exporting->footer(
      "CSV is RFC 4180 with a header row, numbers with '.' as the point in every locale; "
      "--json prints an array of objects with the same names.");
  // Exactly one of log, menu and foods must follow export.
  exporting->require_subcommand(1);
  AddLog(*exporting, run);
  AddMenu(*exporting, run);
  AddFoods(*exporting, run);
}

}  // namespace fl
