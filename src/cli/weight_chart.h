#pragma once
// A dieter's weight over time as a picture: the actual weights as points, the computed weight as
// a line, the target weight and the target date marked, both axes labelled with pounds and ISO
// dates. Drawn as text in a given width (plain ASCII, or Unicode braille dots and symbols for a
// UTF-8 terminal), or as an SVG document.
//
// The days run from the start date to the later of the last record and the target date; the
// pounds from below the lowest to above the highest weight shown, in steps of 0.5, 1, 2, 5, 10,
// 20, 50 or 100 so that at most six labels stand on the axis. The computed line joins the days
// recorded, nothing is drawn beyond the last.
#include <optional>
#include <string>
#include <vector>

#include "diet/calendar.h"
#include "diet/dieter_files.h"

namespace fl {

struct WeightChartData {
  std::string name;
  struct Day {
    DayNumber day = 0;
    CalendarDate date;
    float actual = 0;  // 0: not weighed that day
    float computed = 0;
  };
  std::vector<Day> days;  // at least one, in order
  DayNumber targetDay = 0;
  CalendarDate target;
  float targetWeight = 0;
};

WeightChartData ChartDataFrom(const std::string& name, const DietPlanRecord& plan,
                              const std::vector<LogEntryRecord>& records);

enum class ChartGlyphs { Ascii, Unicode };

inline constexpr int kLeastChartWidth = 60;
inline constexpr int kMostChartWidth = 200;
inline constexpr int kPlainChartWidth = 80;  // when standard output is not a terminal

// The width to draw in: the terminal's columns within 60 to 200, or 80 without a terminal.
int ChartWidth(std::optional<int> terminalColumns);

// True when the locale the environment names (LC_ALL, else LC_CTYPE, else LANG) is UTF-8.
bool Utf8Locale(const char* lcAll, const char* lcCtype, const char* lang);

// Lines of exactly `width` columns or fewer, each ended by a line end.
std::string ChartText(const WeightChartData& data, int width, ChartGlyphs glyphs);

// The same chart as an SVG document (UTF-8 XML).
std::string ChartSvg(const WeightChartData& data);

}  // namespace fl
