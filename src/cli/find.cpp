// foodledger find WORDS...: the foods that match, best first, as the find line ranks them.
#include <CLI/CLI.hpp>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/food_output.h"
#include "cli/json_output.h"
#include "fooddb/food_category.h"
#include "fooddb/food_search.h"
#include "meals/meal_line.h"

namespace fl {
namespace {

// Shared by the option bindings and the action; the limit stays 20 when --limit is not given.
struct FindOptions {
  std::vector<std::string> words;
  size_t limit = 20;
  std::string category;
  bool json = false;
};

int RunFind(CommandContext& c, const FindOptions& options) {
  // value_or(0) maps an unknown name to 0, the same value as no --category, so the next test
  // separates the two by whether a name was typed.
  const int category = options.category.empty() ? 0 : CategoryNamed(options.category).value_or(0);
  if (!options.category.empty() && category == 0) {
    c.err << "foodledger: find: no category \"" << options.category
          << "\" (a number 1 to 22 or a name as the category menu shows it)\n";
    return kExitUsageError;
  }
  // The shell's words joined again with single blanks, so the query parser sees one line, as the
  // find line would give it.
  const FoodQuery query = FoodQuery::Parse(Joined(options.words));
  if (!query.ok()) {
    // The find line's row-24 text, in the case of every other message of the command line.
    std::string error = query.error();
    // Each byte goes through unsigned char before tolower, as tolower requires for bytes above
    // 127.
    for (char& ch : error) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    c.err << "foodledger: find: " << error << '\n';
    return kExitFailed;
  }
  FoodDatabase db;
  try {
    db = LoadFoodDatabase(c.folder);
  } catch (const MissingFile& missing) {
    return ReportMissingFile(c, missing.name);
  }
  // Filtering after the search keeps the ranking order. The limit is cut after the filter, so
  // --limit 5 with a category prints up to 5 foods of that category.
  std::vector<FoodMatch> found = FindFoods(query, db.foodFile, db.bounds);
  if (category != 0)
    std::erase_if(found, [category](const FoodMatch& m) { return m.category != category; });
  // resize keeps the first entries, which are the best matches.
  if (found.size() > options.limit) found.resize(options.limit);
  if (options.json) {
    nlohmann::ordered_json foods = nlohmann::ordered_json::array();
    for (const FoodMatch& m : found) foods.push_back(FoodJson(db, m.record));
    WriteJson(c.out, {{"words", query.words()}, {"foods", foods}});
  } else {
    for (const FoodMatch& m : found) {
      const FoodRecord food = *db.Record(m.record);
      c.out << m.record << '\t' << CategoryName(m.category) << '\t' << FoodName(food) << '\t'
            << food.calories << '\n';
    }
  }
  // The no-match message comes after the output, so --json still prints an object with an empty
  // foods array before exit status 1.
  if (found.empty()) {
    c.err << "foodledger: find: no food matches: " << ShortInput(query.words()) << '\n';
    return kExitFailed;
  }
  return kExitDone;
}

}  // namespace

void RegisterFindCommand(CLI::App& parent, CommandRun& run) {
  auto options = std::make_shared<FindOptions>();
  CLI::App* find = parent.add_subcommand("find", "Find foods by the words of their names");
  find->footer(
      "Prints the foods that match, best first, one a line: record number, category, "
      "description and kcal per 100 g, separated by tabs. Every word must match the beginning "
      "of a word of the description, or its abbreviation (whole milk finds MILK,WHL); your own "
      "foods are searched too. Exit status 1 when no food matches.");
  find->add_option("words", options->words, "Words of the food's name")->required();
  find->add_option("--limit", options->limit, "Print at most N foods (default 20)")
      ->type_name("N")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            // Only decimal digits, and at least one that is not 0: "20" and "007" pass, while "",
            // "0", "000" and "-3" are refused. A limit of 0 therefore never reaches RunFind.
            const bool digits =
                !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
            if (digits && text.find_first_not_of('0') != std::string::npos) return "";
            return text + " is not a number of 1 or more";
          },
          "N"));
  find->add_option("--category", options->category,
                   "Only foods of this category (its number or its name)")
      ->type_name("NAME");
  find->add_flag("--json", options->json, "Print one JSON object");
  find->callback([&run, options] {
    // kSeeded: the search needs the food files, so the default folder is created and seeded first
    // if needed.
    run.need = FolderNeed::kSeeded;
    run.action = [options](CommandContext& c) { return RunFind(c, *options); };
  });
}

}  // namespace fl
