#include "fooddb/household_portions.h"

#include <expat.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

#include "storage/atomic_file.h"

namespace fl::import {
namespace {

std::optional<float> PositiveNumber(const char* text) {
  char* end = nullptr;
  const float value = std::strtof(text, &end);
  if (end == text || *end != '\0' || !(value > 0)) return std::nullopt;
  return value;
}

// expat hands each element's attributes as name, value pairs ending in a null.
void XMLCALL OnStart(void* data, const XML_Char* element, const XML_Char** attributes) {
  if (std::string_view(element) != "measure") return;
  std::optional<float> amount, grams;
  std::string name;
  for (size_t i = 0; attributes[i] != nullptr; i += 2) {
    const std::string_view key = attributes[i];
    if (key == "amount") amount = PositiveNumber(attributes[i + 1]);
    if (key == "grams") grams = PositiveNumber(attributes[i + 1]);
    if (key == "name") name = attributes[i + 1];
  }
  // A tab or a line end would break the file's line; the USDA's names hold neither.
  std::replace_if(name.begin(), name.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
  if (amount && grams && !name.empty())
    static_cast<std::vector<FoodPortion>*>(data)->push_back({0, *amount, *grams, name});
}

// The first record of each category as BuildFoodDatabase lays them out, and each kept food's
// record: its place in its sorted category.
std::map<const SourceFood*, long> RecordsOfFoods(const ImportResult& result) {
  std::map<std::pair<int, std::string>, long> byText;
  long record = 1;
  for (int c = 1; c <= kCategoryCount; ++c)
    for (const FoodRecord& food : result.foods[size_t(c)]) byText[{c, DescriptionText(food)}] = record++;
  std::map<const SourceFood*, long> records;
  for (const ImportedFood& kept : result.kept) {
    auto it = byText.find({kept.category, DescriptionText(kept.record)});
    if (it != byText.end()) records[kept.source] = it->second;
  }
  return records;
}

}  // namespace

std::vector<FoodPortion> ParseSr24Portions(std::string_view xml) {
  std::vector<FoodPortion> portions;
  std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype(&XML_ParserFree)> parser(
      XML_ParserCreate("UTF-8"), &XML_ParserFree);
  if (!parser) return portions;
  XML_SetUserData(parser.get(), &portions);
  XML_SetStartElementHandler(parser.get(), OnStart);
  if (XML_Parse(parser.get(), xml.data(), int(xml.size()), XML_TRUE) != XML_STATUS_OK) portions.clear();
  return portions;
}

std::vector<FoodPortion> ImportPortions(const std::filesystem::path& sr24Folder,
                                        const ImportResult& result,
                                        std::vector<std::string>& notes) {
  std::vector<FoodPortion> all;
  for (const auto& [source, record] : RecordsOfFoods(result)) {
    std::string xml;
    if (!ReadWholeFile(sr24Folder / (source->id + ".xml"), xml)) {
      notes.push_back("portions: " + source->id + ".xml cannot be read");
      continue;
    }
    for (FoodPortion& p : ParseSr24Portions(xml)) {
      p.record = record;
      all.push_back(p);
    }
  }
  std::stable_sort(all.begin(), all.end(),
                   [](const FoodPortion& a, const FoodPortion& b) { return a.record < b.record; });
  return all;
}

IoStatus WritePortions(const std::filesystem::path& folder,
                       const std::vector<FoodPortion>& portions) {
  std::string text;
  for (const FoodPortion& p : portions) text += PortionLine(p);
  return ReplaceFile(folder / kPortionFileName, text);
}

}  // namespace fl::import
