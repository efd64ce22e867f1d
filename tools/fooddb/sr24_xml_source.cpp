#include "fooddb/sr24_xml_source.h"

#include <expat.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include "storage/atomic_file.h"

namespace fl::import {
namespace {

// What the expat callbacks gather from one food file: the first food element and the nutrients
// and household portions after it.
struct FoodParse {
  SourceFood* food;
  bool seen = false;  // a food element with a uid
};

// The value of attribute `name` among expat's name/value pairs; nothing when absent.
std::optional<std::string> Attribute(const XML_Char** attributes, std::string_view name) {
  for (const XML_Char** at = attributes; at[0] != nullptr; at += 2)
    if (name == at[0]) return std::string(at[1]);
  return std::nullopt;
}

std::optional<float> PositiveNumber(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  char* end = nullptr;
  const float value = std::strtof(text->c_str(), &end);
  if (end == text->c_str() || *end != '\0' || !(value > 0)) return std::nullopt;
  return value;
}

// A <measure amount grams name/> of the food; one with no name, or an amount or weight that is not
// a positive number, is left out.
void ReadMeasure(const XML_Char** attributes, std::vector<FoodPortion>& portions) {
  const std::optional<float> amount = PositiveNumber(Attribute(attributes, "amount"));
  const std::optional<float> grams = PositiveNumber(Attribute(attributes, "grams"));
  std::string name = Attribute(attributes, "name").value_or("");
  // A tab or a line end would break the portion file's line; the USDA's names hold neither.
  std::replace_if(name.begin(), name.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
  if (amount && grams && !name.empty()) portions.push_back({0, *amount, *grams, name});
}

void StartElement(void* data, const XML_Char* element, const XML_Char** attributes) {
  FoodParse& parse = *static_cast<FoodParse*>(data);
  const std::string_view tag = element;
  if (tag == "food" && !parse.seen) {
    parse.food->id = Attribute(attributes, "uid").value_or("");
    parse.food->description = Attribute(attributes, "name").value_or("");
    parse.seen = !parse.food->id.empty();
  } else if (tag == "nutrient" && parse.seen) {
    // A nutrient without an amount is read as an empty one, which the import counts unreadable.
    if (int k = RowOfXmlName(Attribute(attributes, "name").value_or("")); k != 0)
      parse.food->amount[size_t(k)] = Attribute(attributes, "amount").value_or("");
  } else if (tag == "measure" && parse.seen) {
    ReadMeasure(attributes, parse.food->portions);
  }
}

int SeriesOf(const std::string& ndb) {
  if (ndb.size() < 2 || !isdigit(uint8_t(ndb[0])) || !isdigit(uint8_t(ndb[1]))) return 0;
  return (ndb[0] - '0') * 10 + (ndb[1] - '0');
}

// The uids listed in foods.index, or nothing when the folder has none.
std::set<std::string> ReleaseIds(const std::filesystem::path& folder) {
  std::set<std::string> ids;
  std::string text;
  if (!ReadWholeFile(folder / "foods.index", text)) return ids;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (size_t bar = line.find('|'); bar != std::string::npos) ids.insert(line.substr(0, bar));
  return ids;
}

}  // namespace

IoStatus ParseSr24Food(std::string_view xml, SourceFood& out) {
  out = SourceFood{};
  FoodParse parse{&out};
  std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreate(nullptr),
                                                                 XML_ParserFree);
  if (!parser) return IoStatus::Fail("no memory for the XML parser");
  XML_SetUserData(parser.get(), &parse);
  XML_SetStartElementHandler(parser.get(), StartElement);
  if (xml.size() > size_t(std::numeric_limits<int>::max()))
    return IoStatus::Fail("the file is too large");
  if (XML_Parse(parser.get(), xml.data(), int(xml.size()), XML_TRUE) == XML_STATUS_ERROR)
    return IoStatus::Fail("not XML at line " +
                          std::to_string(XML_GetCurrentLineNumber(parser.get())) + ": " +
                          XML_ErrorString(XML_GetErrorCode(parser.get())));
  if (!parse.seen) return IoStatus::Fail("no food element with a uid");
  out.series = SeriesOf(out.id);
  return IoStatus::Ok();
}

IoStatus ReadSr24Folder(const std::filesystem::path& folder, SourceRead& out) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".xml") files.push_back(entry.path());
  if (ec) return IoStatus::Fail("cannot read " + folder.string() + ": " + ec.message());
  if (files.empty()) return IoStatus::Fail("no food files (*.xml) in " + folder.string());
  std::sort(files.begin(), files.end());

  const std::set<std::string> release = ReleaseIds(folder);
  size_t withdrawn = 0;
  for (const auto& file : files) {
    if (!release.empty() && !release.count(file.stem().string())) {
      ++withdrawn;
      continue;
    }
    std::string text;
    SourceFood food;
    IoStatus st = ReadWholeFile(file, text);
    if (st) st = ParseSr24Food(text, food);
    if (!st) {
      out.notes.push_back("skipped " + file.filename().string() + ": " + st.message);
      continue;
    }
    out.foods.push_back(std::move(food));
  }
  if (withdrawn)
    out.notes.push_back("skipped " + std::to_string(withdrawn) +
                        " food files that foods.index does not list (withdrawn foods)");
  return IoStatus::Ok();
}

}  // namespace fl::import
