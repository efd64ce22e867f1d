#include "fooddb/readability.h"

#include <algorithm>
#include <vector>

namespace fl::import {
namespace {

// As the descriptions write them: upper case, after the abbreviation table (a test holds them
// to it). Product lines are here when they say no more than their maker does.
constexpr std::string_view kMakers[] = {
    "ABBOTT NUTRITION",     "APPLEBEE'S",
    "ARCHWAY",              "BETTY CROCKER",
    "BIMBO",                "BREYERS",
    "BURGER KING",          "CAMPBELL'S",
    "CAMPBELL'S CHUNKY",    "CAMPBELL'S RED & WHT",
    "CAMPBELL'S SEL",       "CAMPBELL'S SOUP AT HAND",
    "CARL BUDDIG",          "CONTINENTAL MILLS",
    "CRACKER BARREL",       "DENNY'S",
    "DIGIORNO",             "DOMINO'S",
    "FAMILIA",              "FRANCO-AMERICAN",
    "FRITOLAY",             "GAMESA",
    "GENERAL MILLS",
    "GEORGE WESTON BAKERIES", "GERBER",
    "GOYA",                 "HEALTH VALLEY",
    "HEALTHY CHOIC",       "HEALTHY REQUEST",
    "HEINZ",                "HERSHEY",
    "HERSHEY'S",            "HORMEL",
    "HOUSE FOODS",          "INTERSTATE BRANDS CORP",
    "KASHI",                "KEEBLER",
    "KELLOG'S",             "KELLOGG",
    "KELLOGG'S",            "KENTUCKY FRIED CHICK",
    "KLONDIKE",             "KRAFT",
    "KRAFT FOODS",          "KRETSCHMER",
    "LITTLE CAESARS",       "LOMA LINDA",
    "LOUIS RICH",           "M&M MARS",
    "MALT-O-MEAL",          "MARS SNACKFOOD US",
    "MARTHA WHT FOODS",   "MCDONALD'S",
    "MCKEE BAKING",         "MEAD JOHNSON",
    "MICROWAVABLE BOWLS",   "MICROWAVEABLE BOWLS",
    "MISSION FOODS",        "MORNINGSTAR FARMS",
    "NABISCO",              "NATURE'S PATH",
    "NESTLE",               "NEWMAN'S OWN",
    "OSCAR MAYER",          "PACE",
    "PAPA JOHN'S",          "PBM PRODS",
    "PILLSBURY",            "PIZZA HUT",
    "POPEYES",              "POST",
    "PREGO",                "PREGO PASTA",
    "PROTEIN TECHNOLOGIES INTERNATIONAL",
    "QUAKER",               "RALSTON",
    "SILK",                 "SWANSON",
    "T.G.I. FRIDAY'S",      "TACO BELL",
    "VITASOY USA",
    "WENDY'S",              "WORTHINGTON",
};

// Words that leave a phrase open when they end a text, or that need what comes before them.
constexpr std::string_view kConnectors[] = {
    "&",  "+",    "-",     "/",        "W/",   "W/O",  "AND",  "OR",    "IN",     "WITH",
    "OF", "FROM", "TO",    "FOR",      "BY",   "ON",   "AT",   "PLUS",  "THE",    "AS",
    "N'", "MADE", "USING", "PRODUCED", "CONTG", "INCL", "EXC", "TOPPED", "SUCH", "WITHOUT"};

// States and qualifiers: how a food was made, kept or cooked, or which variety it is. They tell
// foods apart but name none.
constexpr std::string_view kQualifiers[] = {
    "RAW",    "CKD",     "UNCKD",  "FRZ",   "CND",       "DRY",        "DRIED",       "DEHYD",
    "UNPREP", "PREP",    "DRND",   "SOL",   "LIQ",       "RTS",        "RTE",         "RTD",
    "RTF",    "RTH",     "RTB",    "RTC",   "CONC",      "COND",       "DIL",         "UNDIL",
    "RECON",  "ENR",     "UNENR",  "FORT",  "REG",       "ORIG",       "PLAIN",       "LT",
    "LO",     "LOFAT",   "NONFAT", "FAT-FREE", "RED",    "NA",         "SWTND",       "UNSWTND",
    "HTD",    "UNHTD",   "REFR",   "CHOC",  "FLAV",      "SML",        "MED",         "LRG",
    "XTRA",   "HI",      "BRSD",   "RSTD",  "BRLD",      "BKD",        "BLD",         "FRIED",
    "STWD",   "STMD",    "SIMMRD", "GRILLED", "PAN-FRIED", "MICROWAVED", "PAN-BROILED", "BREADED",
    "TODD",   "JR",      "STR",    "ALL",    "GRDS",    "TYPES",  "VAR",   "NFS",       "PAST",       "FRSH",        "INST"};

// Words that begin a part telling a state besides the qualifiers: W/ SALT, W/O SALT, NO SALT.
constexpr std::string_view kStateStarts[] = {"W/", "W/O", "NO"};

template <class List>
bool Listed(const List& list, std::string_view item) {
  return std::find(std::begin(list), std::end(list), item) != std::end(list);
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  for (size_t start = 0; start <= text.size();) {
    size_t end = std::min(text.find_first_of(" ,", start), text.size());
    if (end > start) words.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

// The number of words of the longest maker name that starts at words[at]; 0 when none does.
size_t MakerAt(const std::vector<std::string_view>& words, size_t at) {
  size_t best = 0;
  for (std::string_view maker : kMakers) {
    std::vector<std::string_view> name = Words(maker);
    if (at + name.size() <= words.size() && name.size() > best &&
        std::equal(name.begin(), name.end(), words.begin() + long(at)))
      best = name.size();
  }
  return best;
}

bool Connector(std::string_view word) { return Listed(kConnectors, word); }

// A sign that leaves the word open: "SMART-", "STRAWBERRY/".
bool OpenSign(char ch) { return ch == '-' || ch == '&' || ch == '/' || ch == '+'; }

}  // namespace

std::span<const std::string_view> MakerNames() { return kMakers; }

std::string WithoutDanglingEnd(std::string text) {
  for (;;) {
    while (!text.empty() && (text.back() == ' ' || text.back() == ',')) text.pop_back();
    const size_t start = text.find_last_of(" ,") + 1;  // npos + 1 == 0
    if (start < text.size() && Connector(std::string_view(text).substr(start))) {
      text.erase(start);
    } else if (!text.empty() && OpenSign(text.back())) {
      text.pop_back();
    } else {
      return text;
    }
  }
}

bool EndsOnConnector(std::string_view text) {
  return WithoutDanglingEnd(std::string(text)) != text;
}

bool OnlyMakerNames(std::string_view text) {
  std::vector<std::string_view> words = Words(text);
  for (size_t at = 0; at < words.size();) {
    const size_t n = MakerAt(words, at);
    if (n == 0) return false;
    at += n;
  }
  return !words.empty();
}

bool NamesTheFood(std::string_view text) {
  std::vector<std::string_view> words = Words(text);
  if (words.empty() || Connector(words.front()) || EndsOnConnector(text)) return false;
  for (size_t at = 0; at < words.size();) {
    if (size_t n = MakerAt(words, at)) {
      at += n;
      continue;
    }
    if (!Connector(words[at]) && !Listed(kQualifiers, words[at])) return true;
    ++at;
  }
  return false;
}

bool IsState(std::string_view part) {
  std::vector<std::string_view> words = Words(part);
  return !words.empty() &&
         (Listed(kQualifiers, words.front()) || Listed(kStateStarts, words.front()));
}

std::string WithoutLeadingMaker(std::string_view part) {
  std::vector<std::string_view> words = Words(part);
  const size_t n = words.empty() ? 0 : MakerAt(words, 0);
  if (n == 0) return std::string(part);
  if (n == words.size()) return {};
  return std::string(part.substr(size_t(words[n].data() - part.data())));
}

}  // namespace fl::import
