/*
 * Turns a dieter's plan and log records into a weight chart, drawn either as fixed-width text or
 * as an SVG document. ScalesFor fixes the pound and day ranges once, and both renderers map values
 * through them. For text, Draw fills a row-major grid of marks in which a higher mark outranks a
 * lower one. ChartText then adds pound labels on the left, a tick rule, date labels and a legend.
 * ChartSvg maps the same scales to pixels and reuses DateLabels with pixel columns. Every path
 * reads days.front() and days.back(), so the data needs at least one day.
 */
#include "cli/weight_chart.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "console/cp437.h"
#include "diet/log_export.h"

namespace fl {
namespace {

// The text plot is always 16 rows high, whatever the width.
constexpr int kPlotRows = 16;
constexpr int kLabelColumns = 6;  // "1000.0" at most
constexpr int kDateColumns = 10;  // "1989-01-01"

// The pounds and days the picture spans, and the labelled pounds.
struct Scales {
  double low = 0, high = 1, step = 1;
  double firstDay = 0, lastDay = 1;
};

// The range covers the target weight, every computed weight and each actual weight above 0. Steps
// are tried from smallest to largest, and the first one giving at most five intervals wins. For
// example, weights 152.3 to 171.8 need step 5: 150 to 175 is five intervals. If no step fits, the
// span stays on step 100.
Scales ScalesFor(const WeightChartData& d) {
  Scales s;
  double low = d.targetWeight, high = d.targetWeight;
  for (const auto& day : d.days) {
    low = std::min({low, double(day.computed), day.actual > 0 ? double(day.actual) : low});
    high = std::max({high, double(day.computed), double(day.actual)});
  }
  constexpr std::array<double, 8> kSteps = {0.5, 1, 2, 5, 10, 20, 50, 100};
  for (double step : kSteps) {
    s.step = step;
    s.low = std::floor(low / step) * step;
    s.high = std::ceil(high / step) * step;
    // When all weights are equal, the span would be zero and every later division by high - low
    // would divide by zero, so one step is added.
    if (s.high == s.low) s.high += step;
    if ((s.high - s.low) / step <= 5) break;
  }
  s.firstDay = d.days.front().day;
  // The days run to the target date even when it lies after the last record.
  s.lastDay = std::max(double(d.days.back().day), double(d.targetDay));
  if (s.lastDay <= s.firstDay) s.lastDay = s.firstDay + 1;
  return s;
}

// Position 0 .. steps - 1 of a value along an axis.
int Place(double value, double from, double to, int steps) {
  // Maps from..to linearly onto 0..steps-1 and rounds. For example, 5 on 0..10 with 16 steps gives
  // 7.5, which rounds to 8. Values outside the range are clamped to the edges.
  const double at = (value - from) / (to - from) * (steps - 1);
  return std::clamp(int(std::lround(at)), 0, steps - 1);
}

// The computed weight on a day between two records, on the straight line that joins them.
std::optional<double> ComputedOn(const WeightChartData& d, double day) {
  // Days outside the recorded ones give no value, so no line is drawn past the last record.
  // Example: records at day 10 (170) and day 20 (160) give 165 on day 15.
  if (day < d.days.front().day || day > d.days.back().day) return std::nullopt;
  for (size_t i = 1; i < d.days.size(); ++i) {
    const auto& a = d.days[i - 1];
    const auto& b = d.days[i];
    if (day <= b.day) {
      // Two records on the same day would divide by zero, so the later one is taken.
      if (b.day == a.day) return b.computed;
      return a.computed + (b.computed - a.computed) * (day - a.day) / (b.day - a.day);
    }
  }
  // Reached when only one day is recorded: the loop never runs, and that day's weight is returned.
  return d.days.back().computed;
}

std::string Decimal(double value, int decimals) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed,
                                 decimals);
  // to_chars fails only if the text would not fit in 32 characters. The label then becomes "?".
  return ec == std::errc() ? std::string(text, end) : "?";
}

// What a cell of the plot holds, the later marks over the earlier.
enum class Mark { Empty, TargetWeight, TargetDate, Computed, TargetPoint, Actual };

struct Glyphs {
  char32_t targetWeight, targetDate, computed, targetPoint, actual;
  char32_t axis, corner, rule, tick;
  std::string_view legend;
};

// The ASCII and Unicode glyph sets.
constexpr Glyphs kAscii = {'.', ':', '*', 'X', 'o', '|', '+', '-', '+',
                           "o actual weight  * computed  . target weight  : target date"};
// computed is 0 here, which tells AppendCell to draw the cell's braille dots instead of a fixed
// glyph.
constexpr Glyphs kUnicode = {
    U'\u2504', U'\u2506', 0, U'\u25C6', U'\u25CF', U'\u2502', U'\u2514', U'\u2500', U'\u252C',
    "\u25CF actual weight  \u2812 computed  \u2504 target weight  \u2506 target date"};

// The plot: a mark per cell and, for Unicode, the braille dots of the computed line.
struct Plot {
  int columns = 0;
  // marks is row-major, columns cells per row. dots holds one braille bit pattern per cell, with
  // the same indexing.
  std::vector<Mark> marks;
  std::vector<uint8_t> dots;
  Mark& At(int row, int column) { return marks[size_t(row * columns + column)]; }
  void Put(int row, int column, Mark mark) {
    Mark& cell = At(row, column);
    // Keeps the higher Mark in enum order, so the order of Put calls does not matter: an actual
    // weight always shows over the line or a target mark.
    cell = std::max(cell, mark);
  }
};

// Braille dot bits by column (0, 1) and row (0 .. 3) within a cell.
constexpr uint8_t kDotBits[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};

Plot Draw(const WeightChartData& d, const Scales& s, int columns) {
  Plot plot;
  plot.columns = columns;
  plot.marks.assign(size_t(columns * kPlotRows), Mark::Empty);
  plot.dots.assign(plot.marks.size(), 0);
  // Rows are measured from the top, using s.high - weight, so row 0 holds the highest pounds.
  const int targetRow = Place(s.high - d.targetWeight, 0, s.high - s.low, kPlotRows);
  const int targetColumn = Place(d.targetDay, s.firstDay, s.lastDay, columns);
  for (int c = 0; c < columns; ++c) plot.Put(targetRow, c, Mark::TargetWeight);
  for (int r = 0; r < kPlotRows; ++r) plot.Put(r, targetColumn, Mark::TargetDate);
  // Two dots across and four down a cell.
  for (int x = 0; x < 2 * columns; ++x) {
    // The line is sampled twice per column and placed in four dot rows per row. For example, y =
    // 37 falls in row 9 at dot row 1, and x = 11 falls in column 5 at dot column 1, which sets bit
    // 0x10.
    const double day = s.firstDay + (s.lastDay - s.firstDay) * x / (2 * columns - 1);
    const std::optional<double> weight = ComputedOn(d, day);
    if (!weight) continue;
    const int y = Place(s.high - *weight, 0, s.high - s.low, 4 * kPlotRows);
    plot.Put(y / 4, x / 2, Mark::Computed);
    // Dots accumulate even in a cell that a higher mark wins. They appear only if the cell stays
    // Computed.
    plot.dots[size_t((y / 4) * columns + x / 2)] |= kDotBits[x % 2][y % 4];
  }
  plot.Put(targetRow, targetColumn, Mark::TargetPoint);
  for (const auto& day : d.days) {
    // An actual weight of 0 means the dieter was not weighed that day.
    if (day.actual == 0) continue;
    plot.Put(Place(s.high - day.actual, 0, s.high - s.low, kPlotRows),
             Place(day.day, s.firstDay, s.lastDay, columns), Mark::Actual);
  }
  return plot;
}

void AppendCell(std::string& out, const Plot& plot, int row, int column, const Glyphs& g) {
  const size_t at = size_t(row * plot.columns + column);
  switch (plot.marks[at]) {
    case Mark::Empty:
      out += ' ';
      return;
    case Mark::TargetWeight:
      return AppendUtf8(out, g.targetWeight);
    case Mark::TargetDate:
      return AppendUtf8(out, g.targetDate);
    case Mark::Computed:
      // The braille block starts at U+2800, so adding the dot bits selects the matching pattern.
      return AppendUtf8(out, g.computed != 0 ? g.computed : char32_t(0x2800 + plot.dots[at]));
    case Mark::TargetPoint:
      return AppendUtf8(out, g.targetPoint);
    case Mark::Actual:
      return AppendUtf8(out, g.actual);
  }
}

// The pound labels by plot row: a tick's label on the row it falls on.
std::vector<std::string> PoundLabels(const Scales& s) {
  // Only rows a tick falls on get a label; the rest stay empty. The bound s.high + step / 2 keeps
  // floating-point sums from losing the top tick. One decimal is shown only for the 0.5 step.
  // Example: 150 to 175 by 5 puts 175 on row 0, 160 on row 9 and 150 on row 15.
  std::vector<std::string> labels(kPlotRows);
  const int decimals = s.step < 1 ? 1 : 0;
  for (double t = s.low; t <= s.high + s.step / 2; t += s.step)
    labels[size_t(Place(s.high - t, 0, s.high - s.low, kPlotRows))] = Decimal(t, decimals);
  return labels;
}

// The dates under the axis: start, target and last record, where they do not overlap.
struct DateLabel {
  int column;
  std::string text;
};
// Earlier entries take precedence: start, then target, then last record. A later label is dropped
// unless it keeps more than one column clear of every placed one. For example, a target on the
// last recorded day drops the last label. The clamp keeps each label inside the columns.
std::vector<DateLabel> DateLabels(const WeightChartData& d, const Scales& s, int columns,
                                  int labelWidth) {
  std::vector<DateLabel> placed;
  const std::pair<DayNumber, CalendarDate> wanted[] = {
      {d.days.front().day, d.days.front().date},
      {d.targetDay, d.target},
      {d.days.back().day, d.days.back().date}};
  for (const auto& [day, date] : wanted) {
    const int tick = Place(day, s.firstDay, s.lastDay, columns);
    const int start = std::clamp(tick - labelWidth / 2, 0, columns - labelWidth);
    const bool clear = std::all_of(placed.begin(), placed.end(), [&](const DateLabel& p) {
      return start > p.column + labelWidth || start + labelWidth < p.column;
    });
    if (clear) placed.push_back({start, IsoDate(date)});
  }
  return placed;
}

std::string Pad(std::string text, size_t width) {
  // Right-aligns the text; a longer text is returned unchanged.
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// At most 58 columns: a name has 8 characters at the most.
std::string Title(const WeightChartData& d) {
  return d.name + ": weight in pounds; target " + Decimal(d.targetWeight, 1) + " on " +
         IsoDate(d.target);
}

std::string XmlEscaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      // Only these four characters are escaped; the escaped text is used in element content.
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

// One Day per record, in the records' order, with its date converted to a day number.
WeightChartData ChartDataFrom(const std::string& name, const DietPlanRecord& plan,
                              const std::vector<LogEntryRecord>& records) {
  WeightChartData d;
  d.name = name;
  for (const LogEntryRecord& r : records) {
    const CalendarDate date{float(r.month), float(r.day), float(r.year)};
    d.days.push_back({DateToDayNumber(date), date, r.actualWeight, r.computedWeight});
  }
  d.targetDay = plan.targetDayNumber;
  d.target = plan.target;
  d.targetWeight = plan.targetWeight;
  return d;
}

int ChartWidth(std::optional<int> terminalColumns) {
  if (!terminalColumns) return kPlainChartWidth;
  return std::clamp(*terminalColumns, kLeastChartWidth, kMostChartWidth);
}

bool Utf8Locale(const char* lcAll, const char* lcCtype, const char* lang) {
  // Takes the first non-empty one of LC_ALL and LC_CTYPE, else LANG as given. If all are null,
  // nothing matches. The match ignores case, so "en_US.UTF-8" counts.
  const char* name = lcAll && *lcAll ? lcAll : lcCtype && *lcCtype ? lcCtype : lang ? lang : "";
  std::string lower;
  for (const char* c = name; *c; ++c) lower += char(std::tolower(static_cast<unsigned char>(*c)));
  return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
}

std::string ChartText(const WeightChartData& d, int width, ChartGlyphs glyphs) {
  const Glyphs& g = glyphs == ChartGlyphs::Ascii ? kAscii : kUnicode;
  // Six label columns, a blank and the axis leave width - 8 plot columns, for example 52 at width
  // 60. Each row is therefore exactly width columns.
  const int columns = width - kLabelColumns - 2;  // labels, a blank, the axis
  const Scales s = ScalesFor(d);
  const Plot plot = Draw(d, s, columns);
  const std::vector<std::string> pounds = PoundLabels(s);
  const std::vector<DateLabel> dates = DateLabels(d, s, columns, kDateColumns);

  std::string out = Title(d).substr(0, size_t(width)) + "\n";
  for (int r = 0; r < kPlotRows; ++r) {
    out += Pad(pounds[size_t(r)], kLabelColumns) + ' ';
    AppendUtf8(out, g.axis);
    for (int c = 0; c < columns; ++c) AppendCell(out, plot, r, c, g);
    out += '\n';
  }
  // The corner sits under the axis. Ticks mark the start, target and last-record columns.
  out += std::string(kLabelColumns + 1, ' ');
  AppendUtf8(out, g.corner);
  std::vector<bool> ticked(size_t(columns), false);
  for (const auto& day : {double(d.days.front().day), double(d.targetDay), double(d.days.back().day)})
    ticked[size_t(Place(day, s.firstDay, s.lastDay, columns))] = true;
  for (int c = 0; c < columns; ++c) AppendUtf8(out, ticked[size_t(c)] ? g.tick : g.rule);
  std::string dateLine(size_t(columns), ' ');
  for (const DateLabel& label : dates) dateLine.replace(size_t(label.column), label.text.size(), label.text);
  // Trailing spaces are dropped so the date line ends at its last label.
  dateLine.erase(dateLine.find_last_not_of(' ') + 1);
  // Eight spaces align the dates with the first plot column.
  out += "\n" + std::string(kLabelColumns + 2, ' ') + dateLine + "\n";
  out += std::string(g.legend) + "\n";
  return out;
}

std::string ChartSvg(const WeightChartData& d) {
  // The plot area spans x 70 to 780 and y 40 to 340. y is inverted, so y(s.high) is 40 and
  // y(s.low) is 340.
  constexpr double kWidth = 800, kHeight = 400, kLeft = 70, kRight = 20, kTop = 40, kBottom = 60;
  const Scales s = ScalesFor(d);
  auto x = [&](double day) {
    return kLeft + (day - s.firstDay) / (s.lastDay - s.firstDay) * (kWidth - kLeft - kRight);
  };
  auto y = [&](double pounds) {
    return kTop + (s.high - pounds) / (s.high - s.low) * (kHeight - kTop - kBottom);
  };
  auto n = [](double v) { return Decimal(v, 1); };
  auto line = [&](double x1, double y1, double x2, double y2, std::string_view style) {
    return "  <line x1=\"" + n(x1) + "\" y1=\"" + n(y1) + "\" x2=\"" + n(x2) + "\" y2=\"" + n(y2) +
           "\" " + std::string(style) + "/>\n";
  };
  auto text = [&](double tx, double ty, std::string_view anchor, std::string_view content) {
    return "  <text x=\"" + n(tx) + "\" y=\"" + n(ty) + "\" text-anchor=\"" + std::string(anchor) +
           "\">" + XmlEscaped(content) + "</text>\n";
  };

  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"400\" "
      "viewBox=\"0 0 800 400\" font-family=\"sans-serif\" font-size=\"12\">\n"
      "  <title>" + XmlEscaped(Title(d)) + "</title>\n"
      "  <rect width=\"800\" height=\"400\" fill=\"white\"/>\n";
  svg += text(kWidth / 2, 24, "middle", Title(d));
  const double bottom = kHeight - kBottom, right = kWidth - kRight;
  svg += line(kLeft, kTop, kLeft, bottom, "stroke=\"black\"");
  svg += line(kLeft, bottom, right, bottom, "stroke=\"black\"");
  const int decimals = s.step < 1 ? 1 : 0;
  for (double t = s.low; t <= s.high + s.step / 2; t += s.step) {
    svg += line(kLeft - 4, y(t), kLeft, y(t), "stroke=\"black\"");
    svg += text(kLeft - 8, y(t) + 4, "end", Decimal(t, decimals));
  }
  constexpr int kDateWidth = 80;  // pixels of a date in the font above, with room around it
  // The plot width in pixels serves as the column count, and 80 pixels as the label width. Because
  // a label's column is its left edge, its tick sits 40 pixels further right.
  for (const DateLabel& label : DateLabels(d, s, int(right - kLeft), kDateWidth)) {
    const double at = kLeft + label.column + kDateWidth / 2.0;
    svg += line(at, bottom, at, bottom + 4, "stroke=\"black\"");
    svg += text(at, bottom + 18, "middle", label.text);
  }
  const std::string dashed = "stroke=\"green\" stroke-dasharray=\"6 4\"";
  svg += line(kLeft, y(d.targetWeight), right, y(d.targetWeight), dashed);
  svg += line(x(d.targetDay), kTop, x(d.targetDay), bottom, dashed);
  svg += "  <polyline fill=\"none\" stroke=\"blue\" stroke-width=\"2\" points=\"";
  // The computed line joins only the recorded days, like the text chart, so nothing is drawn past
  // the last record.
  for (size_t i = 0; i < d.days.size(); ++i)
    svg += (i ? " " : "") + n(x(d.days[i].day)) + "," + n(y(d.days[i].computed));
  svg += "\"/>\n";
  for (const auto& day : d.days)
    if (day.actual != 0)
      svg += "  <circle cx=\"" + n(x(day.day)) + "\" cy=\"" + n(y(day.actual)) +
             "\" r=\"3\" fill=\"red\"/>\n";
  svg += text(kLeft, kHeight - 16, "start",
              "red: actual weight; blue: computed weight; green: target weight and date");
  return svg + "</svg>\n";
}

}  // namespace fl
