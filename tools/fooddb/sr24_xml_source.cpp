#include "fooddb/sr24_xml_source.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "storage/atomic_file.h"

namespace fl::import {
namespace {

constexpr std::pair<std::string_view, char> kNamedEntities[] = {
    {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&lt;", '<'}, {"&gt;", '>'}};

// The five predefined entities and numeric character references; anything else stays as it is.
std::string DecodeEntities(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (text[i] != '&') {
      out += text[i++];
      continue;
    }
    bool done = false;
    for (auto [name, ch] : kNamedEntities)
      if (text.substr(i, name.size()) == name) {
        out += ch, i += name.size(), done = true;
        break;
      }
    size_t semi = text.find(';', i);
    if (!done && text.substr(i, 2) == "&#" && semi != std::string_view::npos) {
      std::string digits(text.substr(i + 2, semi - i - 2));
      bool hex = !digits.empty() && (digits[0] == 'x' || digits[0] == 'X');
      unsigned long code = std::strtoul(digits.c_str() + (hex ? 1 : 0), nullptr, hex ? 16 : 10);
      out += code < 128 ? char(code) : '?';  // the sources use plain ASCII
      i = semi + 1;
      done = true;
    }
    if (!done) out += text[i++];
  }
  return out;
}

// The value of attribute `name` in the tag text (between '<' and '>'); empty when absent.
std::string Attribute(std::string_view tag, std::string_view name) {
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    bool wordStart = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\t' || tag[at - 1] == '\n');
    size_t eq = at + name.size();
    if (!wordStart || eq + 1 >= tag.size() || tag[eq] != '=' || tag[eq + 1] != '"') continue;
    size_t end = tag.find('"', eq + 2);
    if (end == std::string_view::npos) return {};
    return DecodeEntities(tag.substr(eq + 2, end - eq - 2));
  }
  return {};
}

// The text of the next tag starting with `open` ("<food "), from `from`; moves `from` past it.
std::string_view NextTag(std::string_view xml, std::string_view open, size_t& from) {
  size_t at = xml.find(open, from);
  if (at == std::string_view::npos) return {};
  size_t end = xml.find('>', at);
  if (end == std::string_view::npos) return {};
  from = end + 1;
  return xml.substr(at, end - at);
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
  size_t at = 0;
  std::string_view food = NextTag(xml, "<food ", at);
  out = SourceFood{};
  out.id = Attribute(food, "uid");
  if (out.id.empty()) return IoStatus::Fail("no food element with a uid");
  out.description = Attribute(food, "name");
  out.series = SeriesOf(out.id);
  for (std::string_view tag = NextTag(xml, "<nutrient ", at); !tag.empty();
       tag = NextTag(xml, "<nutrient ", at))
    if (int k = RowOfXmlName(Attribute(tag, "name")); k != 0)
      out.amount[size_t(k)] = Attribute(tag, "amount");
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
