// foodledger info: the data folder in use, how it was chosen, and what it holds.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/food_output.h"
#include "cli/json_output.h"
#include "diet/dieter_list.h"
#include "fooddb/food_category.h"
#include "fooddb/food_file.h"
#include "fooddb/food_index.h"
#include "meals/menu_file_list.h"

namespace fl {
namespace {

// With names set, RunInfo prints only those names and skips the summary, the JSON and the text
// report.
struct InfoOptions {
  bool json = false;
  std::string names;  // "dieters" or "menus": only those names, one a line (for completion)
};

struct FolderSummary {
  // Indexed by category number, 1 to kCategoryCount; index 0 is never filled, which is why the
  // array has one extra slot.
  std::array<long, kCategoryCount + 1> foods{};  // per category 1..22
  long total = 0;
  std::vector<std::string> dieters;
  std::vector<std::string> menus;
};

std::vector<std::string> MenuNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const std::string& listed : ListMenuFiles(folder)) names.emplace_back(MenuFileName(listed));
  // Sorted, so the order of the names does not depend on the folder listing.
  std::sort(names.begin(), names.end());
  return names;
}

// The food counts as the screens see them: FL.HDR's bounds, checked against FLFOOD.DAT.
// Throws MissingFile as the screens' readers do.
FolderSummary Summarize(const std::filesystem::path& folder) {
  FolderSummary summary;
  // The counts come from FL.HDR's bounds. LoadCategoryBounds and FoodFile::Open may throw
  // MissingFile, which RunInfo reports.
  const CategoryBounds bounds = LoadCategoryBounds(folder);
  // The opened file is not kept: the call checks that FLFOOD.DAT agrees with the bounds and throws
  // if it does not.
  FoodFile::Open(folder, bounds);
  for (int c = 1; c <= kCategoryCount; ++c) {
    summary.foods[c] = bounds.Count(c);
    summary.total += bounds.Count(c);
  }
  // Dieters and menus are listed only after both food files pass, so a missing food file is
  // reported instead of a partial summary.
  summary.dieters = ListDieters(folder);
  summary.menus = MenuNames(folder);
  return summary;
}

void WriteText(const CommandContext& c, const FolderSummary& s) {
  c.out << "data folder: " << c.folder.string() << '\n'
        << "chosen by: " << DataFolderSourceName(c.source) << '\n'
        << "foods: " << s.total << '\n'
        << "own foods: " << s.foods[kSupplementaryCategory] << '\n';
  for (int category = 1; category <= kCategoryCount; ++category) {
    c.out << "category " << category << ' ' << CategoryName(category) << ": " << s.foods[category]
          << '\n';
  }
  c.out << "dieters: " << s.dieters.size() << '\n';
  for (const std::string& name : s.dieters) c.out << "  " << name << '\n';
  c.out << "menu files: " << s.menus.size() << '\n';
  for (const std::string& name : s.menus) c.out << "  " << name << '\n';
}

void WriteInfoJson(const CommandContext& c, const FolderSummary& s) {
  nlohmann::ordered_json categories = nlohmann::ordered_json::array();
  for (int category = 1; category <= kCategoryCount; ++category) {
    categories.push_back(
        {{"number", category}, {"name", CategoryName(category)}, {"foods", s.foods[category]}});
  }
  WriteJson(c.out, {{"data_folder", c.folder.string()},
                    {"chosen_by", DataFolderSourceName(c.source)},
                    {"foods", s.total},
                    {"own_foods", s.foods[kSupplementaryCategory]},
                    {"categories", categories},
                    {"dieters", s.dieters},
                    {"menu_files", s.menus}});
}

int RunInfo(CommandContext& c, const InfoOptions& options) {
  // The --names path reads no food file, so the MissingFile handling below is not reached for it.
  if (!options.names.empty()) {
    const std::filesystem::path& folder = c.folder;
    // Any value other than "dieters" lists menus; the IsMember check lets through only "dieters"
    // and "menus".
    for (const std::string& name : options.names == "dieters" ? ListDieters(folder) : MenuNames(folder)) {
      c.out << name << '\n';
    }
    return kExitDone;
  }
  FolderSummary summary;
  try {
    summary = Summarize(c.folder);
  } catch (const MissingFile& missing) {
    return ReportMissingFile(c, missing.name);
  }
  if (options.json) {
    WriteInfoJson(c, summary);
  } else {
    WriteText(c, summary);
  }
  return kExitDone;
}

}  // namespace

void RegisterInfoCommand(CLI::App& parent, CommandRun& run) {
  auto options = std::make_shared<InfoOptions>();
  CLI::App* info = parent.add_subcommand("info", "Show the data folder in use and what it holds");
  info->footer(
      "Prints the data folder, how it was chosen (--data, FOODLEDGER_DATA, current folder or "
      "default), the foods per category and in all, the number of your own foods, the dieters "
      "and the menu files.");
  info->add_flag("--json", options->json, "Print the same as one JSON object");
  // For the bash completion: names only, and nothing created to find them.
  info->add_option("--names", options->names)
      ->check(CLI::IsMember({"dieters", "menus"}))
      ->group("");
  info->callback([&run, options] {
    // kExisting for --names, so completion never creates or seeds a folder; the full report needs
    // the seeded food files.
    run.need = options->names.empty() ? FolderNeed::kSeeded : FolderNeed::kExisting;
    run.action = [options](CommandContext& c) { return RunInfo(c, *options); };
  });
}

}  // namespace fl
