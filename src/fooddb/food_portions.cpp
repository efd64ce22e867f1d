/*
 * Reads and writes FLPORTN.DAT lines and matches typed words against portion names. ParsePortions
 * splits the text into lines, drops a trailing CR and parses each line into four tab-separated
 * fields, skipping any line that does not read. PortionLine writes the same layout, so a line it
 * writes parses back. FindPortion returns the first portion, in the given order, whose name begins
 * with the typed words.
 */
#include "fooddb/food_portions.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <sstream>

#include "textformat/number_text.h"

namespace fl {
namespace {

// The whole field must read as a number: greater than 0, at most 1e6, and no longer than 15
// characters. "1/2", "0" and an empty field are refused, and a NaN fails the greater-than-0 test.
std::optional<float> FieldNumber(std::string_view field) {
  if (field.empty() || field.size() > 15) return std::nullopt;
  std::string text(field);
  char* end = nullptr;
  const float value = std::strtof(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !(value > 0) || value > 1e6f) return std::nullopt;
  return value;
}

std::optional<FoodPortion> ParseLine(std::string_view line) {
  std::string_view fields[4];
  // Only the first three tabs split the line, so any tab after them stays in the name. For
  // example, "294\t1\t118\tmedium" gives "294", "1", "118" and "medium".
  for (int i = 0; i < 3; ++i) {
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return std::nullopt;
    fields[i] = line.substr(0, tab);
    line.remove_prefix(tab + 1);
  }
  fields[3] = line;
  FoodPortion p;
  // The record field must be digits only and at least 1. from_chars takes no leading '+' or blank.
  auto [end, ec] = std::from_chars(fields[0].data(), fields[0].data() + fields[0].size(), p.record);
  if (ec != std::errc() || end != fields[0].data() + fields[0].size() || p.record < 1)
    return std::nullopt;
  const std::optional<float> amount = FieldNumber(fields[1]), grams = FieldNumber(fields[2]);
  if (!amount || !grams || fields[3].empty()) return std::nullopt;
  p.amount = *amount;
  p.grams = *grams;
  p.name = std::string(fields[3]);
  return p;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A number as the file writes it: number text without its sign blank.
std::string Plain(float value) {
  std::string text = NumberText(value);
  return text.substr(text.find_first_not_of(' '));
}

// A typed word against a word of a portion's name: its beginning, or its plural ("slices").
bool SameWord(std::string_view named, std::string_view typed) {
  // "med" matches "medium" as a beginning, and "slices" matches "slice" as its plural.
  if (named.starts_with(typed)) return true;
  return typed.size() > 1 && typed.back() == 's' && named == typed.substr(0, typed.size() - 1);
}

}  // namespace

std::string PortionLine(const FoodPortion& portion) {
  return std::to_string(portion.record) + '\t' + Plain(portion.amount) + '\t' +
         Plain(portion.grams) + '\t' + portion.name + '\n';
}

std::vector<FoodPortion> ParsePortions(std::string_view text, long record) {
  std::vector<FoodPortion> portions;
  while (!text.empty()) {
    // With no newline left, find returns npos, and the min makes the rest of the text the last
    // line.
    const size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::optional<FoodPortion> p = ParseLine(line);
    // A record of 0 keeps every line that parses; any other record keeps only that food's lines.
    if (p && (record == 0 || p->record == record)) portions.push_back(*p);
  }
  return portions;
}

std::optional<FoodPortion> FindPortion(const std::vector<FoodPortion>& portions,
                                       std::string_view words) {
  std::istringstream typed{Lower(words)};
  std::vector<std::string> wanted;
  for (std::string w; typed >> w;) wanted.push_back(w);
  if (wanted.empty()) return std::nullopt;
  for (const FoodPortion& p : portions) {
    std::string name = Lower(p.name);
    // Punctuation in a name becomes a blank, so "cup, sliced" reads as the words "cup" and
    // "sliced".
    for (char& c : name)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = ' ';
    std::istringstream in(name);
    size_t i = 0;
    // The i-th typed word is tried against the i-th word of the name, and the scan stops at the
    // first mismatch. "cup slice" matches "cup, sliced", but "sliced cup" does not.
    for (std::string w; i < wanted.size() && in >> w && SameWord(w, wanted[i]);) ++i;
    if (i == wanted.size()) return p;
  }
  return std::nullopt;
}

}  // namespace fl
