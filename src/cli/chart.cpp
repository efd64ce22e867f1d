// foodledger chart NAME: the dieter's weight over time in the terminal, or as an SVG picture.
#include <sys/ioctl.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "cli/table_output.h"
#include "cli/weight_chart.h"
#include "diet/log_export.h"
#include "storage/atomic_file.h"

namespace fl {
namespace {

// Filled by the parser and read by the action; it is held through a shared pointer so that it
// outlives RegisterChartCommand.
struct ChartOptions {
  std::string name;
  std::string svg;  // the file to write the SVG to
  int width = 0;    // 0: the terminal's
  bool ascii = false;
};

// Gives no width when standard output is not a terminal, when the size query fails, or when it
// reports 0 columns; ChartWidth then chooses the width.
std::optional<int> TerminalColumns() {
  winsize size{};
  if (!isatty(STDOUT_FILENO) || ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0)
    return std::nullopt;
  return size.ws_col;
}

// Reads the plan and the log first, so a missing or damaged dieter fails before anything is drawn
// or written.
int RunChart(CommandContext& c, const ChartOptions& options) {
  DietPlanRecord plan;
  std::vector<LogEntryRecord> records;
  if (IoStatus st = ReadDieterLog(c.folder, options.name, plan, records); !st)
    return Fail(c, st.message);
  const WeightChartData data = ChartDataFrom(options.name, plan, records);
  if (!options.svg.empty()) {
    IoStatus st = ReplaceFile(options.svg, ChartSvg(data));
    // A failed status still counts as done when `replaced` is set, so only a write that left the
    // file unreplaced fails.
    if (!st && !st.replaced) return Fail(c, st.message);
    return kExitDone;
  }
  // A nonzero --width, already kept within range by the parser, wins over the terminal's width.
  const int width = options.width != 0 ? options.width : ChartWidth(TerminalColumns());
  // Unicode is used only without --ascii, and only when Utf8Locale accepts LC_ALL, LC_CTYPE and
  // LANG, passed in that order.
  const bool unicode = !options.ascii && Utf8Locale(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"),
                                                    std::getenv("LANG"));
  c.out << ChartText(data, width, unicode ? ChartGlyphs::Unicode : ChartGlyphs::Ascii);
  return kExitDone;
}

}  // namespace

void RegisterChartCommand(CLI::App& parent, CommandRun& run) {
  auto options = std::make_shared<ChartOptions>();
  CLI::App* chart = parent.add_subcommand("chart", "Draw a dieter's weight over time");
  chart->footer(
      "Actual weights as points, the computed weight as a line, the target weight and date "
      "marked. In the width of the terminal (60 to 200 columns; 80 when the output is not a "
      "terminal), with Unicode characters in a UTF-8 locale.");
  chart->add_option("name", options->name, "The dieter")->required()->type_name("NAME");
  chart->add_option("--svg", options->svg, "Write the chart as an SVG picture to FILE instead")
      ->type_name("FILE");
  // A width outside the range is a parse error, which the command line reports as a usage error
  // with status 2.
  chart->add_option("--width", options->width, "Draw in this many columns")
      ->check(CLI::Range(kLeastChartWidth, kMostChartWidth));
  chart->add_flag("--ascii", options->ascii, "Plain ASCII characters, whatever the locale");
  // Runs only when chart is the subcommand given; kExisting lets ResolveDataFolder return before
  // any seeding.
  chart->callback([&run, options] {
    run.need = FolderNeed::kExisting;
    // Captures `options` by value, so the action keeps the parsed values after registration
    // returns.
    run.action = [options](CommandContext& c) { return RunChart(c, *options); };
  });
}

}  // namespace fl
