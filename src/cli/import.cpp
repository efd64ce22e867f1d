// foodledger import foods FILE.csv: the user's own foods added in bulk, all or nothing, through
// the staged rewrite the supplement screen's APPEND uses.
#include <CLI/CLI.hpp>
#include <memory>
#include <string>

#include "cli/commands.h"
#include "cli/table_output.h"
#include "fooddb/food_csv_import.h"
#include "fooddb/food_index.h"
#include "fooddb/food_table.h"

namespace fl {
namespace {

// Shared by the option bindings and the action; output formats only the --dry-run table.
struct ImportOptions {
  std::string file;
  bool dryRun = false;
  TableOutput output;  // --dry-run: what would be added
};

// Every bad row as "FILE:LINE: reason" (a problem of the whole file without the line).
int ReportProblems(CommandContext& c, const std::string& file, const ImportedFoods& read) {
  for (const ImportProblem& p : read.problems) {
    c.err << "foodledger: " << file;
    // A line of 0 or less marks a problem of the whole file, printed without ":LINE".
    if (p.line > 0) c.err << ':' << p.line;
    c.err << ": " << p.reason << '\n';
  }
  // Only some problems are listed one by one; moreProblems counts the rest.
  if (read.moreProblems > 0)
    c.err << "foodledger: " << file << ": " << read.moreProblems << " more faults not shown\n";
  // Any problem means nothing was written, so this path always returns Fail's status.
  return Fail(c, "nothing was added");
}

DataTable WouldAdd(const FoodImport& import) {
  // Rows are numbered from firstRecord, one per food in file order, with the numbers the import
  // reports: 3 foods from 1200 become 1200, 1201 and 1202.
  DataTable table{FoodTableColumns(), {}};
  long record = import.firstRecord;
  for (const FoodRecord& food : import.read.foods)
    table.rows.push_back(FoodRow(record++, kSupplementaryCategory, food));
  return table;
}

std::string Records(const FoodImport& import) {
  const long count = long(import.read.foods.size());
  // For 3 foods from record 1200 this gives "3 foods as records 1200 to 1202"; for one food the
  // first and last record are the same.
  return std::to_string(count) + (count == 1 ? " food" : " foods") + " as records " +
         std::to_string(import.firstRecord) + " to " +
         std::to_string(import.firstRecord + count - 1);
}

int RunImport(CommandContext& c, const ImportOptions& options) {
  // dryRun is passed in, so the file is read and numbered for the dry run as for a real import.
  const FoodImport import = ImportFoodsCsv(c.folder, options.file, options.dryRun);
  if (!import.read.ok()) return ReportProblems(c, options.file, import.read);
  if (options.dryRun) {
    // The summary goes to standard error, so standard output holds only the table.
    c.err << "foodledger: would add " << Records(import) << "; nothing was written\n";
    return WriteTable(c, WouldAdd(import), options.output);
  }
  // Failure only when the write failed and madeAnyway is false. When madeAnyway is set, the foods
  // count as added even though a step failed.
  if (!import.write.ok && !import.write.madeAnyway)
    return Fail(c, import.write.message + "; nothing was added");
  c.err << "foodledger: added " << Records(import) << '\n';
  // The failed step is still reported, but the exit status stays kExitDone because the foods were
  // added.
  if (!import.write.ok)
    c.err << "foodledger: " << import.write.message << "; the next start of the program mends it\n";
  return kExitDone;
}

}  // namespace

void RegisterImportCommand(CLI::App& parent, CommandRun& run) {
  CLI::App* importing = parent.add_subcommand("import", "Add your own foods from a CSV file");
  importing->require_subcommand(1);
  auto options = std::make_shared<ImportOptions>();
  CLI::App* foods = importing->add_subcommand("foods", "Add your own foods from FILE.csv");
  foods->footer(
      "A header row, then one food a row. Columns: description (1 to 31 characters), serving_oz "
      "(0.1 to 32) or serving_g, and the 16 values for that serving: calories_kcal, protein_g, "
      "carbohydrates_g, fat_g, fiber_g, cholesterol_mg, sodium_mg, potassium_mg, vitamin_a_iu, "
      "vitamin_c_mg, thiamine_mg, riboflavin_mg, niacin_mg, calcium_mg, iron_mg, phosphorus_mg "
      "(record and category are allowed and not read). The limits and the conversion are the "
      "entry form's. One bad row and nothing is added: every bad row is named with its line.");
  foods->add_option("file", options->file, "The CSV file")->required()->type_name("FILE.csv");
  foods->add_flag("--dry-run", options->dryRun,
                  "Check the file and print the foods it would add; write nothing");
  AddTableOutputOptions(*foods, options->output);
  foods->callback([&run, options] {
    // A dry run only reads, so kExisting; a real import writes, so the folder must be seeded and
    // writable.
    run.need = options->dryRun ? FolderNeed::kExisting : FolderNeed::kWritable;
    run.action = [options](CommandContext& c) { return RunImport(c, *options); };
  });
}

}  // namespace fl
