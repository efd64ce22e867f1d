// The weight chart: ASCII as golden text, Unicode within its width, SVG parsed back as XML.
#include "cli/weight_chart.h"

#include <expat.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

namespace fl {
namespace {

// The man of 35: start 180 on 01/01/89, target 165 on 01/15/89; six days recorded, weighed on
// the first, third and sixth.
WeightChartData SmallLog() {
  DietPlanRecord plan{"M", 35,   70,   "M", 2447527, {1, 1, 89}, 180, 2447541, {1, 15, 89},
                      165, 3236, 2652, 6,   0,       180,        0,   0,       0};
  std::vector<LogEntryRecord> records = {{1, 1, 89, 3236, 2652, 0, 180, 180},
                                         {1, 2, 89, 3236, 2652, 2000, 0, 179},
                                         {1, 3, 89, 3236, 2652, 2000, 178.5f, 178},
                                         {1, 4, 89, 3236, 2652, 2000, 0, 177},
                                         {1, 5, 89, 3236, 2652, 2000, 0, 176},
                                         {1, 6, 89, 3236, 2652, 2000, 174, 175}};
  return ChartDataFrom("JOHN", plan, records);
}

TEST(WeightChart, AsciiGolden) {
  // 52 columns of days 01/01 .. 01/15: day k at column (k - 1) × 51 / 14; 16 rows of 15 pounds:
  // 178.5 pounds 1.5 rows below 180, rounded to row 2.
  EXPECT_EQ(ChartText(SmallLog(), 60, ChartGlyphs::Ascii),
            "JOHN: weight in pounds; target 165.0 on 1989-01-15\n"
            "   180 |o***                                               :\n"
            "       |   ****                                            :\n"
            "       |       o***                                        :\n"
            "       |          ****                                     :\n"
            "       |              ****                                 :\n"
            "   175 |                 **                                :\n"
            "       |                  o                                :\n"
            "       |                                                   :\n"
            "       |                                                   :\n"
            "       |                                                   :\n"
            "   170 |                                                   :\n"
            "       |                                                   :\n"
            "       |                                                   :\n"
            "       |                                                   :\n"
            "       |                                                   :\n"
            "   165 |...................................................X\n"
            "       ++-----------------+--------------------------------+\n"
            "        1989-01-01   1989-01-06                   1989-01-15\n"
            "o actual weight  * computed  . target weight  : target date\n");
}

// Columns of a UTF-8 line: every byte but the continuation bytes.
size_t Columns(std::string_view line) {
  size_t n = 0;
  for (unsigned char c : line) n += (c & 0xC0) != 0x80;
  return n;
}

TEST(WeightChart, EveryLineWithinTheWidth) {
  for (int width : {60, 80, 133, 200}) {
    for (ChartGlyphs glyphs : {ChartGlyphs::Ascii, ChartGlyphs::Unicode}) {
      const std::string text = ChartText(SmallLog(), width, glyphs);
      size_t start = 0, lines = 0;
      for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1, ++lines)
        EXPECT_LE(Columns(std::string_view(text).substr(start, end - start)), size_t(width));
      EXPECT_EQ(lines, 20u);
      EXPECT_EQ(std::all_of(text.begin(), text.end(), [](char c) { return c > 0; }),
                glyphs == ChartGlyphs::Ascii);
    }
  }
  const std::string unicode = ChartText(SmallLog(), 80, ChartGlyphs::Unicode);
  for (const char* glyph : {"\u25CF", "\u25C6", "\u2504", "\u2506", "\u2514"})
    EXPECT_NE(unicode.find(glyph), std::string::npos) << glyph;
}

TEST(WeightChart, WidthAndLocale) {
  EXPECT_EQ(ChartWidth(std::nullopt), 80);
  EXPECT_EQ(ChartWidth(40), 60);
  EXPECT_EQ(ChartWidth(132), 132);
  EXPECT_EQ(ChartWidth(500), 200);
  EXPECT_TRUE(Utf8Locale(nullptr, nullptr, "en_US.UTF-8"));
  EXPECT_TRUE(Utf8Locale("C.utf8", nullptr, "C"));
  EXPECT_FALSE(Utf8Locale("C", "en_US.UTF-8", "en_US.UTF-8"));  // LC_ALL first
  EXPECT_TRUE(Utf8Locale("", "de_DE.UTF-8", nullptr));            // an empty one is unset
  EXPECT_FALSE(Utf8Locale(nullptr, nullptr, nullptr));
}

// What expat saw: elements by name, their attributes, the text.
struct Parsed {
  std::map<std::string, int> elements;
  std::string rootName;
  std::string polylinePoints;
  std::string text;
};

TEST(WeightChart, SvgIsWellFormedXml) {
  const std::string svg = ChartSvg(SmallLog());
  Parsed parsed;
  XML_Parser parser = XML_ParserCreate("UTF-8");
  XML_SetUserData(parser, &parsed);
  XML_SetElementHandler(
      parser,
      [](void* data, const XML_Char* name, const XML_Char** attributes) {
        auto* p = static_cast<Parsed*>(data);
        if (p->rootName.empty()) p->rootName = name;
        ++p->elements[name];
        for (int i = 0; attributes[i]; i += 2)
          if (std::string(name) == "polyline" && std::string(attributes[i]) == "points")
            p->polylinePoints = attributes[i + 1];
      },
      [](void*, const XML_Char*) {});
  XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* s, int length) {
    static_cast<Parsed*>(data)->text.append(s, size_t(length));
  });
  const XML_Status status = XML_Parse(parser, svg.data(), int(svg.size()), 1);
  EXPECT_EQ(status, XML_STATUS_OK) << XML_ErrorString(XML_GetErrorCode(parser)) << " at line "
                                   << XML_GetCurrentLineNumber(parser);
  XML_ParserFree(parser);
  EXPECT_EQ(parsed.rootName, "svg");
  EXPECT_EQ(parsed.elements["circle"], 3);  // the days weighed
  EXPECT_EQ(parsed.elements["polyline"], 1);
  EXPECT_EQ(std::count(parsed.polylinePoints.begin(), parsed.polylinePoints.end(), ','), 6);
  for (const char* label : {"1989-01-01", "1989-01-15", "165", "180"})
    EXPECT_NE(parsed.text.find(label), std::string::npos) << label;
}

}  // namespace
}  // namespace fl
