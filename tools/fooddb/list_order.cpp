#include "fooddb/list_order.h"

#include <algorithm>

namespace fl::import {
namespace {

// First words of a second part that make the food a lighter version of the one its name says.
constexpr std::string_view kLighterVersions[] = {
    "LT", "LITE", "LOFAT", "LOWFAT", "FAT-FREE", "NONFAT", "RED", "LOW", "LO", "DIET", "XTRA LN"};

// True when the part begins with one of the words, whole.
bool BeginsLighter(std::string_view part) {
  return std::any_of(
      std::begin(kLighterVersions), std::end(kLighterVersions), [&](std::string_view w) {
        return part.starts_with(w) &&
               (part.size() == w.size() || part[w.size()] == ' ' || part[w.size()] == ',');
      });
}

}  // namespace

std::string ListOrderKey(std::string_view text) {
  text = text.substr(0, text.find_last_not_of(' ') + 1);  // a record's text is filled with blanks
  const size_t comma = text.find(',');
  const std::string_view name = text.substr(0, comma);
  const std::string_view rest = comma == std::string_view::npos ? "" : text.substr(comma + 1);
  // Below every character a text holds, so that a name sorts before a longer one it begins.
  std::string key(name);
  key += '\x01';
  key += BeginsLighter(rest) ? '\x02' : '\x01';
  key += rest;
  return key;
}

}  // namespace fl::import
