#include "fooddb/readability.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace fl::import {
namespace {

// As the descriptions write them: upper case, after the abbreviation table (a test holds them
// to it). Product lines are here when they say no more than their maker does.
constexpr std::string_view kMakers[] = {
    "ABBOTT NUTRITION",
    "APPLEBEE'S",
    "ARCHWAY",
    "BETTY CROCKER",
    "BIMBO",
    "BREYERS",
    "BUTCHER BOY MEATS",
    "INC.",
    "BURGER KING",
    "CAMPBELL'S",
    "CAMPBELL'S CHUNKY",
    "CAMPBELL'S SEL",
    "CAMPBELL'S SOUP AT HAND",
    "CARL BUDDIG",
    "CONTINENTAL MILLS",
    "CRACKER BARREL",
    "DENNY'S",
    "DIGIORNO",
    "DOMINO'S",
    "FAMILIA",
    "FRANCO-AMERICAN",
    "FRITOLAY",
    "GAMESA",
    "GENERAL MILLS",
    "GEORGE WESTON BAKERIES",
    "GERBER",
    "GOYA",
    "HEALTH VALLEY",
    "HEALTHY CHOIC",
    "HEINZ",
    "HERSHEY",
    "HERSHEY'S",
    "HORMEL",
    "HOUSE FOODS",
    "INTERSTATE BRANDS CORP",
    "KASHI",
    "KEEBLER",
    "KELLOG'S",
    "KELLOGG",
    "KELLOGG'S",
    "KENTUCKY FRIED CHICK",
    "KLONDIKE",
    "KRAFT",
    "KRAFT FOODS",
    "KRETSCHMER",
    "LITTLE CAESARS",
    "LOMA LINDA",
    "LOUIS RICH",
    "M&M MARS",
    "MALT-O-MEAL",
    "MARS SNACKFOOD US",
    "MARTHA WHT FOODS",
    "MCDONALD'S",
    "MCKEE BAKING",
    "MEAD JOHNSON",
    "MICROWAVABLE BOWLS",
    "MICROWAVEABLE BOWLS",
    "MISSION FOODS",
    "MORNINGSTAR FARMS",
    "NABISCO",
    "NATURE'S PATH",
    "NESTLE",
    "NEWMAN'S OWN",
    "OSCAR MAYER",
    "PACE",
    "PAPA JOHN'S",
    "PBM PRODS",
    "PILLSBURY",
    "PIZZA HUT",
    "POPEYES",
    "POST",
    "PREGO",
    "PREGO PASTA",
    "PROTEIN TECHNOLOGIES INTERNATIONAL",
    "QUAKER",
    "RALSTON",
    "SILK",
    "SWANSON",
    "T.G.I. FRIDAY'S",
    "TACO BELL",
    "USDA COMMODITY",
    "VITASOY USA",
    "WENDY'S",
    "WORTHINGTON",
};

// Words that leave a phrase open when they end a text, or that need what comes before them.
constexpr std::string_view kConnectors[] = {
    "&",     "+",        "-",     "/",    "W/",  "W/O",    "AND",  "OR",      "IN", "WITH", "OF",
    "FROM",  "TO",       "FOR",   "BY",   "ON",  "AT",     "PLUS", "THE",     "AS", "N'",   "MADE",
    "USING", "PRODUCED", "CONTG", "INCL", "EXC", "TOPPED", "SUCH", "WITHOUT", "PER"};

// The connectors where a part may be cut: what follows them only adds to the food before them
// ("DINNER W/ DRY SAU MIX"). Not "&", "OF" or "OR", which join the food's own name ("CRM OF
// MUSHROOM").
constexpr std::string_view kBoundaries[] = {
    "W/",   "W/O",   "IN",       "WITH",  "FROM", "FOR", "BY",     "ON",   "AT",      "PLUS", "AS",
    "MADE", "USING", "PRODUCED", "CONTG", "INCL", "EXC", "TOPPED", "SUCH", "WITHOUT", "PER"};

// Where a list of the food's own words may be cut when no boundary above is left: "SPAGHETTI &
// TOMATO & MEAT" -> "SPAGHETTI & TOMATO".
constexpr std::string_view kListJoins[] = {"&", "AND", "OR", "+"};

// States and qualifiers: how a food was made, kept or cooked, or which variety it is. They tell
// foods apart but name none.
constexpr std::string_view kQualifiers[] = {
    "RAW", "CKD", "UNCKD", "FRZ", "CND", "DRY", "DRIED", "DEHYD", "UNPREP", "PREP", "DRND", "SOL",
    "LIQ", "RTS", "RTE", "RTD", "RTF", "RTH", "RTB", "RTC", "CONC", "COND", "DIL", "UNDIL", "RECON",
    "ENR", "UNENR", "FORT", "REG", "ORIG", "PLAIN", "LT", "LO", "LOFAT", "NONFAT", "FAT-FREE",
    "RED", "NA", "SWTND", "UNSWTND", "HTD", "UNHTD", "REFR", "CHOC", "FLAV", "SML", "MED", "LRG",
    "XTRA", "HI", "BRSD", "RSTD", "BRLD", "BKD", "BLD", "FRIED", "STWD", "STMD", "SIMMRD",
    "GRILLED", "GRLD", "PAN-FRIED", "MICROWAVED", "PAN-BROILED", "BREADED", "TODD", "JR", "STR",
    "ALL", "GRDS", "TYPES", "VAR", "NFS", "PAST", "FRSH", "INST", "HEALTHY",
    // asides that tell no food: "COMM", "CHUNKY", "DRY FORM", "PREP W/ H2O"
    "COMM", "COMMLY", "CHUNKY", "STYLE", "FORM", "MIX", "H2O", "HOME-PREP", "BNLESS", "BONE-IN",
    "ADDED",
    // nouns that say only what sort of thing the words before them were: "POTASSIUM TYPE"
    "TYPE", "BASIS", "SIZE", "KIND", "ONLY", "CURED", "SMOKED"};

// What a food has more or less of: alone, the last word of "HIGHER FAT" or "LESS SUGAR" would read
// as the food itself.
constexpr std::string_view kAmounts[] = {"FAT", "SUGAR", "SALT", "NA", "CAL", "FIBER", "PROTEIN"};

// Words that go with the word before them: "MEXICAN STYLE", "POTASSIUM TYPE".
constexpr std::string_view kSuffixes[] = {"STYLE", "TYPE", "TYPES", "FLAV",
                                          "BRAND", "SIZE", "KIND"};

// Qualifiers that say a food's flavour: no food alone ("COOKIES,CHOC" would read as chocolate
// cookies), but a part they begin names the variety ("CHOC CHIP", "CHOC SNDWCH").
constexpr std::string_view kFlavours[] = {"CHOC"};

// Two words that name one thing: a cut never keeps the second without the first ("PEANUT BUTTER
// SNDWCH" is no "BUTTER SNDWCH").
constexpr std::pair<std::string_view, std::string_view> kCompounds[] = {
    {"PEANUT", "BUTTER"}, {"ICE", "CRM"}, {"ORIG", "RECIPE"}};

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

bool Connector(std::string_view word) {
  return Listed(kConnectors, word);
}

// Where words[at] starts in `text`, of which `words` are views.
size_t Offset(std::string_view text, const std::vector<std::string_view>& words, size_t at) {
  return size_t(words[at].data() - text.data());
}

// A sign that leaves the word open: "SMART-", "STRAWBERRY/".
bool OpenSign(char ch) {
  return ch == '-' || ch == '&' || ch == '/' || ch == '+';
}

// "8", "1/8\"", "2%": a number, which goes with the word after it ("8 OZ").
bool Number(std::string_view word) {
  return !word.empty() && std::isdigit(uint8_t(word.front()));
}

// True when the piece, after a connector it may begin with ("W/ JELLY FILLING"), names a food.
bool ReadablePiece(std::string_view piece) {
  std::vector<std::string_view> words = Words(piece);
  if (!words.empty() && Connector(words.front()) && words.size() > 1)
    piece = piece.substr(Offset(piece, words, 1));
  return NamesTheFood(piece);
}

// True when a cut of the part reads on its own: it names a food, or it tells a state as the part
// did ("PREP FROM RECIPE" -> "PREP", "PLAIN OR BUTTERMILK" -> "PLAIN").
bool Stands(std::string_view part, std::string_view cut) {
  return ReadablePiece(cut) || (IsState(part) && !EndsOnConnector(cut) && !Words(cut).empty());
}

// The part before its last connector of `where` (after its first word) that leaves it at most
// `room` long; empty if none.
template <class List>
std::string BeforeLast(std::string_view part, size_t room, const List& where) {
  std::vector<std::string_view> words = Words(part);
  for (size_t at = words.size(); at-- > 1;) {
    if (!Listed(where, words[at])) continue;
    std::string head = WithoutDanglingEnd(std::string(part.substr(0, Offset(part, words, at))));
    if (head.size() <= room && Stands(part, head)) return head;
  }
  return {};
}

// Where a cut that keeps the last words may start: not inside a maker's name, nor between two
// words the source writes in capitals (a product's name) unless a maker's name ends there, nor
// after a connector, which follows the thing named ("SUGAR WAFERS W/ CRM FILLING" is not
// "FILLING"), nor right after a number ("8 OZ" stays whole), nor on an amount ("25% LESS NA CRM
// OF MUSHROOM SOUP" is not "NA CRM ...") or a word that goes with the one before it ("MEXICAN
// STYLE").
std::vector<bool> TailStarts(const std::vector<std::string_view>& words,
                             std::span<const std::string> names) {
  std::vector<bool> ok(words.size(), true), makerEnd(words.size() + 1, false);
  for (size_t at = 0; at < words.size();) {
    const size_t n = std::max<size_t>(MakerAt(words, at), 1);
    for (size_t k = at + 1; k < at + n; ++k) ok[k] = false;
    makerEnd[at + n] = MakerAt(words, at) > 0;
    at += n;
  }
  // A part all in capitals is only a name: cutting it is all there is.
  const bool allNamed =
      std::all_of(words.begin(), words.end(), [&](std::string_view w) { return Listed(names, w); });
  auto named = [&](std::string_view word) { return !allNamed && Listed(names, word); };
  // A connector between two words of a product's name is a word of the name ("LT N' LIVELY",
  // "DORA THE EXPLORER"), after which the food's own words may still begin.
  auto inName = [&](size_t at) {
    return at > 0 && at + 1 < words.size() && named(words[at - 1]) && named(words[at + 1]);
  };
  bool afterConnector = false;
  for (size_t at = 1; at < words.size(); ++at) {
    const std::string_view prev = words[at - 1];
    afterConnector = afterConnector || (at > 1 && Connector(prev) && !inName(at - 1));
    if ((named(prev) && named(words[at]) && !makerEnd[at]) || afterConnector ||
        Connector(words[at]) || Number(prev) || Listed(kAmounts, words[at]) ||
        Listed(kSuffixes, words[at]) || Compound(prev, words[at]))
      ok[at] = false;
  }
  return ok;
}

// The part's last words, as many as `room` holds, from where TailStarts allows; a connector it
// begins with is kept ("W/ RICE CEREAL" -> "W/ CEREAL").
std::string LastWords(std::string_view part, size_t room, std::span<const std::string> names) {
  std::vector<std::string_view> words = Words(part);
  std::vector<bool> ok = TailStarts(words, names);
  const bool led = !words.empty() && Connector(words.front());
  const std::string lead = led ? std::string(words.front()) + " " : "";
  for (size_t at = led ? 2 : 1; at < words.size(); ++at) {
    std::string tail = lead + std::string(part.substr(Offset(part, words, at)));
    // One word alone is the plain kind of thing: "HOMESTYLE CHICK NOODLE SOUP" is not "SOUP",
    // "THIN CRUST" not "CRUST".
    const bool tooShort = at + 1 == words.size();
    if (ok[at] && !tooShort && tail.size() <= room && Stands(part, tail)) return tail;
  }
  return {};
}

// The product's name the part begins with (the words the source writes in capitals) and, of the
// rest, the last words that fit, two at least and joined by no connector: "FRSTD MINI-WHEATS TOUCH
// OF FRUIT IN THE MIDDLE MXD BERRY" -> "FRSTD MINI-WHEATS MXD BERRY". Empty when the part begins
// on no name.
std::string NameAndLastWords(std::string_view part, size_t room,
                             std::span<const std::string> names) {
  std::vector<std::string_view> words = Words(part);
  size_t lead = 0;
  while (lead < words.size() && Listed(names, words[lead])) ++lead;
  if (lead == 0 || lead + 2 > words.size()) return {};
  const std::string head(part.substr(0, Offset(part, words, lead - 1) + words[lead - 1].size()));
  for (size_t at = lead + 1; at + 2 <= words.size(); ++at) {
    const bool loose = std::none_of(words.begin() + long(at), words.end(), Connector);
    if (!loose || Number(words[at - 1]) || Listed(kAmounts, words[at]) ||
        Listed(kSuffixes, words[at]))
      continue;
    std::string text = head + " " + std::string(part.substr(Offset(part, words, at)));
    if (text.size() <= room && ReadablePiece(text)) return text;
  }
  return {};
}

}  // namespace

std::span<const std::string_view> MakerNames() {
  return kMakers;
}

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
  // "THE WORKS PIZZA": an article that begins a product's name.
  if (words.size() > 1 && words.front() == "THE") words.erase(words.begin());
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

std::string ShortenedPart(std::string_view part, size_t room, std::span<const std::string> names,
                          TailCut tail) {
  if (part.size() <= room) return std::string(part);
  std::vector<std::string_view> words = Words(part);
  const bool joined = std::any_of(words.begin() + (words.empty() ? 0 : 1), words.end(), Connector);
  const bool tails = tail == TailCut::Allowed;
  if (!joined) {
    if (!tails) return {};
    std::string cut = LastWords(part, room, names);
    return cut.empty() ? NameAndLastWords(part, room, names) : cut;
  }
  // A list joined by & or OR loses its first items to a cut from the end ("W/ PEPPERS").
  const bool list = std::any_of(words.begin(), words.end(),
                                [](std::string_view w) { return Listed(kListJoins, w); });
  for (std::string cut : {BeforeLast(part, room, kBoundaries),
                          list || !tails ? std::string() : LastWords(part, room, names),
                          BeforeLast(part, room, kListJoins),
                          tails ? NameAndLastWords(part, room, names) : std::string()})
    if (!cut.empty()) return cut;
  return {};
}

bool NamesCuts(int category, std::string_view longDescription) {
  constexpr int kBeef = 6, kPork = 9, kLambVealGame = 10;
  const std::string_view first = longDescription.substr(0, longDescription.find(','));
  const bool brand =
      std::none_of(first.begin(), first.end(), [](char c) { return std::islower(uint8_t(c)); });
  return !brand && (category == kBeef || category == kPork || category == kLambVealGame);
}

std::vector<std::string_view> MakersNeverWritten(std::span<const std::string> texts) {
  std::vector<std::vector<std::string_view>> written;
  for (const std::string& text : texts) written.push_back(Words(text));
  std::vector<std::string_view> out;
  for (std::string_view maker : kMakers) {
    const std::vector<std::string_view> name = Words(maker);
    const bool found = std::any_of(written.begin(), written.end(), [&](const auto& words) {
      return std::search(words.begin(), words.end(), name.begin(), name.end()) != words.end();
    });
    if (!found) out.push_back(maker);
  }
  return out;
}

bool ContinuesPrevious(std::string_view part) {
  std::vector<std::string_view> words = Words(part);
  return part.size() <= 1 || (!words.empty() && Listed(kListJoins, words.front()));
}

bool NamesAVariety(std::string_view part) {
  // Not IsState: "CHOC CHIP COOKIES" begins on a qualifier but says which cookies.
  std::vector<std::string_view> words = Words(part);
  return !words.empty() && !Listed(kStateStarts, words.front()) && !OnlyMakerNames(part) &&
         NamesTheFood(part);
}

bool SplitsAMaker(std::string_view part, std::string_view run) {
  const std::vector<std::string_view> words = Words(part), own = Words(run);
  for (size_t from = 0; from + own.size() <= words.size(); ++from) {
    if (!std::equal(own.begin(), own.end(), words.begin() + long(from))) continue;
    const size_t to = from + own.size();
    for (size_t at = 0; at < words.size();) {
      const size_t n = std::max<size_t>(MakerAt(words, at), 1);
      if ((from > at && from < at + n) || (to > at && to < at + n)) return true;
      at += n;
    }
  }
  return false;
}

bool HoldsWords(std::string_view text, std::string_view words) {
  auto apart = [&](size_t at) { return at == text.size() || text[at] == ',' || text[at] == ' '; };
  for (size_t at = text.find(words); at != std::string_view::npos; at = text.find(words, at + 1))
    if ((at == 0 || apart(at - 1)) && apart(at + words.size())) return true;
  return false;
}

bool NamesAFlavour(std::string_view part) {
  std::vector<std::string_view> words = Words(part);
  return words.size() > 1 && Listed(kFlavours, words.front()) && NamesAVariety(part);
}

bool Compound(std::string_view first, std::string_view second) {
  // Written tight, W/ holds on to the word after it: "W/PEANUT BUTTER".
  if (first.starts_with("W/")) first.remove_prefix(2);
  return std::find(std::begin(kCompounds), std::end(kCompounds), std::pair(first, second)) !=
         std::end(kCompounds);
}

std::string WithoutLeadingMaker(std::string_view part) {
  std::vector<std::string_view> words = Words(part);
  const size_t n = words.empty() ? 0 : MakerAt(words, 0);
  if (n == 0) return std::string(part);
  if (n == words.size()) return {};
  return std::string(part.substr(size_t(words[n].data() - part.data())));
}

}  // namespace fl::import
