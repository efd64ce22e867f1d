#include "fooddb/short_description.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "fooddb/abbreviations.h"
#include "fooddb/food_record.h"
#include "fooddb/readability.h"

namespace fl::import {
namespace {

using Parts = std::vector<std::string>;
using Names = std::vector<std::string>;  // words the source writes in capitals, as abbreviated

struct LeadingWords {
  int category;
  std::string_view parts;  // comma-separated, upper case, as the long description has them
};

// What the category's name already says; the longer row of a category first.
constexpr LeadingWords kLeadingWords[] = {
    {5, "NUTS"},
    {5, "SEEDS"},
    {10, "GAME MEAT"},
    {11, "FISH"},
    {11, "MOLLUSKS"},
    {11, "CRUSTACEANS"},
    {13, "CEREALS READY-TO-EAT"},
    {13, "CEREAL READY-TO-EAT"},
    {13, "CEREALS"},
    {16, "SNACKS"},
    {16, "SNACK"},
    {16, "FAST FOODS"},
    {16, "FAST FOOD"},
    {17, "DESSERTS"},
    {17, "SNACKS"},
    {18, "BEVERAGES"},
    {20, "SPICES"},
    {21, "BABYFOOD"},
};

// Parts that tell one food of a category from no other and go first when space is short.
constexpr std::string_view kWeakParts[] = {"ALL GRDS", "ALL TYPES",   "ALL FLAV",
                                           "ALL VAR",  "ALL CLASSES", "SINGLE BRAND"};

// Bounds on the work of steps 4 to 7: parts considered, and candidate texts one selection adds.
constexpr size_t kMostParts = 12;
constexpr size_t kMostCandidates = 48;

// Ways of cooking that make a plain CKD before them redundant.
constexpr std::string_view kCookingWays[] = {
    "BRSD",   "RSTD",    "BRLD", "BKD",       "BLD",        "FRIED",       "STWD",   "STMD",
    "SIMMRD", "GRILLED", "GRLD", "PAN-FRIED", "MICROWAVED", "PAN-BROILED", "BREADED"};

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& ch : out) ch = char(std::toupper(uint8_t(ch)));
  return out;
}

// Single blanks, none at the ends.
std::string Squeeze(std::string_view text) {
  std::string out;
  for (char ch : text) {
    if (ch == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += ch;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// Split at commas and semicolons outside brackets: "SALTINES (INCL OYSTER, SODA, SOUP)" is one
// part.
Parts Split(std::string_view text) {
  Parts parts;
  int depth = 0;
  size_t start = 0;
  for (size_t at = 0; at <= text.size(); ++at) {
    const char ch = at < text.size() ? text[at] : ',';
    depth += ch == '(' ? 1 : ch == ')' && depth > 0 ? -1 : 0;
    if ((ch == ',' || ch == ';') && (depth == 0 || at == text.size())) {
      std::string part = Squeeze(text.substr(start, at - start));
      if (!part.empty()) parts.push_back(part);
      start = at + 1;
    }
  }
  return parts;
}

std::string Join(const Parts& parts) {
  std::string out;
  for (const std::string& part : parts) out += (out.empty() ? "" : ",") + part;
  return out;
}

bool WordStart(std::string_view text, size_t at) {
  return at == 0 || text[at - 1] == ' ' || text[at - 1] == '(';
}
bool WordEnd(std::string_view text, size_t at) {
  return at == text.size() || text[at] == ' ' || text[at] == ')';
}

// Replaces the table's phrases, the longest one where several start at the same word.
std::string ApplyPhrases(std::string_view part) {
  std::string out;
  for (size_t i = 0; i < part.size();) {
    const Abbreviation* best = nullptr;
    if (WordStart(part, i))
      for (const Abbreviation& a : PhraseAbbreviations())
        if (part.substr(i).starts_with(a.full) && WordEnd(part, i + a.full.size()) &&
            (!best || a.full.size() > best->full.size()))
          best = &a;
    if (best) {
      out += best->brief;
      i += best->full.size();
    } else {
      out += part[i++];
    }
  }
  return Squeeze(out);
}

// Abbreviates each word, keeping the brackets around it.
std::string ApplyWords(std::string_view part) {
  std::string out;
  for (size_t i = 0; i < part.size();) {
    size_t end = std::min(part.find(' ', i), part.size());
    std::string_view token = part.substr(i, end - i);
    size_t lead = token.find_first_not_of('(');
    size_t tail = token.find_last_not_of(')');
    if (lead == std::string_view::npos) {
      out += token;
    } else {
      out += token.substr(0, lead);
      out += AbbreviateWord(token.substr(lead, tail + 1 - lead));
      out += token.substr(tail + 1);
    }
    if (end < part.size()) out += ' ';
    i = end + 1;
  }
  return out;
}

// Words after the animal that a meat's description need not say: "PORK,FRESH,LOIN" is "PORK,LOIN".
constexpr std::pair<std::string_view, std::string_view> kSaidByTheAnimal[] = {{"PORK", "FRESH"}};

// A meat names its animal, which a meal's list of foods shows without the category; the words
// only a category would say are left out, where what is left still names the food ("CEREALS
// RTE,FAMILIA").
void DropLeadingWords(Parts& parts, int category) {
  for (auto [animal, word] : kSaidByTheAnimal)
    if (parts.size() > 2 && parts[0] == animal && parts[1] == word) parts.erase(parts.begin() + 1);
  for (const LeadingWords& row : kLeadingWords) {
    if (row.category != category) continue;
    Parts lead = Split(row.parts);
    if (parts.size() > lead.size() && std::equal(lead.begin(), lead.end(), parts.begin()) &&
        !OnlyMakerNames(parts[lead.size()]) &&
        NamesTheFood(Join(Parts(parts.begin() + long(lead.size()), parts.end())))) {
      parts.erase(parts.begin(), parts.begin() + long(lead.size()));
      return;
    }
  }
}

// The text without its apostrophes: "SPAGHETTIO'S" names what "SPAGHETTIOS" does.
std::string WithoutApostrophes(std::string text) {
  std::erase(text, '\'');
  return text;
}

// Leaves out the parts that repeat an earlier one, or that the next part begins with
// ("SPAGHETTIOS,SPAGHETTIOS A TO Z'S", "SPAGHETTIOS,SPAGHETTIO'S W/ MEATBALLS").
void DropRepeats(Parts& parts) {
  Parts kept;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    const bool begunNext =
        i + 1 < parts.size() &&
        WithoutApostrophes(parts[i + 1]).starts_with(WithoutApostrophes(part) + " ");
    if (!part.empty() && !begunNext && std::find(kept.begin(), kept.end(), part) == kept.end())
      kept.push_back(part);
  }
  parts = std::move(kept);
}

// Leaves out the last word of a later part when the first part ends on it: "SALAD DRSNG,ITALIAN
// DRSNG" -> "SALAD DRSNG,ITALIAN", "SOUP,CHICK NOODLE SOUP" -> "SOUP,CHICK NOODLE".
// A maker's name is no kind: "KENTUCKY FRIED CHICK,POPCORN CHICK" keeps its chicken.
void DropRepeatedKind(Parts& parts) {
  if (parts.empty() || OnlyMakerNames(parts.front())) return;
  const std::string& first = parts.front();
  const std::string kind = " " + first.substr(first.find_last_of(' ') + 1);
  for (size_t i = 1; i < parts.size(); ++i)
    if (parts[i].ends_with(kind)) parts[i].erase(parts[i].size() - kind.size());
}

std::string WithoutBrackets(std::string_view part) {
  std::string out;
  int depth = 0;
  for (char ch : part) {
    if (ch == '(') ++depth;
    if (depth == 0) out += ch;
    if (ch == ')' && depth > 0) --depth;
  }
  return Squeeze(out);
}

// The words in brackets as a part of their own after the part they stand in, an aside that goes
// first when space is short: "WIENERS (PORK, TURKEY)" -> "WIENERS", "PORK & TURKEY". A list in
// brackets stays one part, joined by &, so that no selection keeps one of its items as if it were
// the food's ("COMP OF TRMD RTL CUTS (LEG, LOIN, & SHLDR)" is never "...,LOIN"), and a cut keeps
// its first items.
Parts Unwrapped(const Parts& parts) {
  Parts out;
  for (const std::string& part : parts) {
    out.push_back(WithoutBrackets(part));
    const size_t open = part.find('(');
    if (open == std::string::npos) continue;
    std::string aside = part.substr(open + 1);
    std::erase(aside, '(');
    std::erase(aside, ')');
    std::string items;
    for (std::string& piece : Split(aside)) {
      for (std::string_view join : {"& ", "OR ", "AND "})
        if (piece.starts_with(join)) piece.erase(0, join.size());
      items += (items.empty() ? "" : " & ") + piece;
    }
    if (!items.empty()) out.push_back(items);
  }
  return out;
}

bool Fits(const Parts& parts) {
  return Join(parts).size() <= kDescriptionLength;
}

template <class Pred>
void EraseIf(Parts& parts, Pred drop) {
  parts.erase(std::remove_if(parts.begin(), parts.end(), drop), parts.end());
}

template <class List>
bool Listed(const List& list, std::string_view item) {
  return std::find(std::begin(list), std::end(list), item) != std::end(list);
}

// The words the source writes in capitals ("KRAFT BREAKSTONE'S FREE Fat Free Sour Cream"): makers'
// and products' names, which a cut keeps whole. As abbreviated, in the order written.
Names CapitalWords(std::string_view longDescription) {
  Names out;
  std::string word;
  for (size_t at = 0; at <= longDescription.size(); ++at) {
    const char ch = at < longDescription.size() ? longDescription[at] : ' ';
    if (ch != ' ' && ch != ',' && ch != ';' && ch != '(' && ch != ')') {
      word += ch;
      continue;
    }
    const bool letters =
        std::any_of(word.begin(), word.end(), [](char c) { return std::isalpha(uint8_t(c)); });
    const bool lower =
        std::any_of(word.begin(), word.end(), [](char c) { return std::islower(uint8_t(c)); });
    if (letters && !lower && word.size() > 1) out.emplace_back(AbbreviateWord(word));
    word.clear();
  }
  return out;
}

// Words that go with a number before them: "9 OZ", "25% LESS NA"; of those, the ones that take
// the word after them too: "25% LESS NA", not "25% LESS".
constexpr std::string_view kAmountWords[] = {"OZ",   "LB",      "INCH",    "LESS",
                                             "MORE", "PERCENT", "FAT-FREE"};
constexpr std::string_view kComparisons[] = {"LESS", "MORE"};

// A first part that begins on an amount ("14\" CHS PIZZA", "25% LESS NA TOMATO SOUP") has it moved
// to a part of its own after the food's name, so that every description begins with a letter
// and a letter key reaches it: "CHS PIZZA", "14\"".
void LetterFirst(Parts& parts) {
  if (parts.empty() || parts[0].empty() || std::isalpha(uint8_t(parts[0][0]))) return;
  const std::string& first = parts[0];
  size_t end = first.find(' ');
  for (bool more = true; more && end != std::string::npos;) {
    const size_t next = std::min(first.find(' ', end + 1), first.size());
    const std::string_view word = std::string_view(first).substr(end + 1, next - end - 1);
    more = Listed(kAmountWords, word);
    if (more) {
      const bool takesNext = Listed(kComparisons, word);
      end = next == first.size() ? std::string::npos : next;
      if (takesNext && end != std::string::npos) end = first.find(' ', end + 1);
    }
  }
  if (end == std::string::npos) return;
  std::string amount = first.substr(0, end);
  std::string rest = first.substr(end + 1);
  if (rest.empty() || !std::isalpha(uint8_t(rest[0]))) return;
  parts[0] = rest;
  parts.insert(parts.begin() + 1, amount);
}

// Labels that say how a maker's line differs from its regular food (HEALTHY REQUEST, less
// sodium): kept as a part of their own after the food's name, never before it.
constexpr std::string_view kLabels[] = {"HEALTHY"};

// "HEALTHY,TOMATO SOUP" -> "TOMATO SOUP,HEALTHY"; "HEALTHY CHICK NOODLE SOUP" -> "CHICK NOODLE
// SOUP,HEALTHY".
void LabelsAfterTheName(Parts& parts) {
  std::erase(parts, std::string());  // a maker's name the table left out
  for (size_t i = 0; i < parts.size(); ++i)
    for (std::string_view label : kLabels) {
      const std::string lead = std::string(label) + " ";
      if (parts[i].starts_with(lead) && WithoutLeadingMaker(parts[i]) == parts[i]) {
        parts[i].erase(0, lead.size());
        parts.insert(parts.begin() + long(i) + 1, std::string(label));
      } else if (parts[i] == label && i + 1 < parts.size() && i == 0) {
        std::swap(parts[0], parts[1]);
      }
    }
}

// Steps 1 to 3.
Parts Abbreviated(std::string_view longDescription, int category) {
  Parts parts = Split(Upper(longDescription));
  DropLeadingWords(parts, category);
  for (std::string& part : parts) part = ApplyWords(ApplyPhrases(part));
  LabelsAfterTheName(parts);
  DropRepeats(parts);
  DropRepeatedKind(parts);
  LetterFirst(parts);
  return parts;
}

// The weak parts and a CKD before the way of cooking left out.
void DropWeakParts(Parts& parts) {
  EraseIf(parts, [](const std::string& p) { return Listed(kWeakParts, p); });
  for (size_t i = 0; i + 1 < parts.size(); ++i)
    if (parts[i] == "CKD" && Listed(kCookingWays, parts[i + 1])) parts[i].clear();
  DropRepeats(parts);
}

// Steps `pick` (ascending indexes in 1..n) to the next combination in lexicographic order;
// false after the last.
bool NextCombination(std::vector<size_t>& pick, size_t n) {
  const size_t k = pick.size();
  for (size_t i = k; i-- > 0;)
    if (pick[i] < n - (k - 1 - i)) {
      ++pick[i];
      for (size_t j = i + 1; j < k; ++j) pick[j] = pick[j - 1] + 1;
      return true;
    }
  return false;
}

// The part cut at a natural boundary (ShortenedPart); the first part, which names the food, never
// to the first items of its list ("MACARONI & CHS DINNER" is not "MACARONI").
std::string Cut(const std::string& part, size_t room, const Names& names, bool first,
                TailCut tail) {
  std::string cut = ShortenedPart(part, room, names, tail);
  const bool firstItems = first && cut.size() < part.size() && part.starts_with(cut) &&
                          ContinuesPrevious(std::string_view(part).substr(cut.size() + 1));
  return firstItems ? std::string() : cut;
}

// The first parts that fit whole, then as much of the next as fits at a natural boundary
// (ShortenedPart), or nothing of it; empty when not even the first part can be shortened.
std::string FirstPartsThatFit(const Parts& parts, const Names& names, TailCut tail) {
  std::string text;
  for (const std::string& part : parts) {
    const size_t used = text.empty() ? 0 : text.size() + 1;
    if (used >= kDescriptionLength) break;
    std::string piece = Cut(part, kDescriptionLength - used, names, text.empty(), tail);
    if (piece.empty()) break;
    text += (text.empty() ? "" : ",") + piece;
    if (piece != part) break;
  }
  return text;
}

}  // namespace

// True when a comparison lost one of its sides: a part beginning on THAN ("FLAV OTHER THAN CHOC"
// -> "THAN CHOC") or ending where THAN stood ("GREATER THAN 3% JUC" -> "GREATER").
bool HalfAComparison(const std::string& text) {
  if (text.find(",THAN ") != std::string::npos) return true;
  for (std::string_view word : {"OTHER", "GREATER", "LESS", "MORE"})
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
      const size_t end = at + word.size();
      if ((at == 0 || text[at - 1] == ' ' || text[at - 1] == ',') &&
          (end == text.size() || text[end] == ','))
        return true;
    }
  return false;
}

// Parts that alone say nothing, or read as another word: what is left of "98% FAT-FREE" or
// "25% LESS NA" ("COND,NA" reads as "not applicable").
constexpr std::string_view kNoParts[] = {"NA", "CAL", "LESS"};

// True when a part is only a share ("COND,98%") or one of kNoParts.
bool BareNumber(const std::string& text) {
  for (const std::string& part : Split(text))
    if (Listed(kNoParts, part) ||
        (part.ends_with('%') &&
         std::none_of(part.begin(), part.end(), [](char c) { return std::isalpha(uint8_t(c)); })))
      return true;
  return false;
}

bool Acceptable(const std::string& text) {
  return !text.empty() && text.size() <= kDescriptionLength && std::isalpha(uint8_t(text[0])) &&
         NamesTheFood(text) && WithoutDanglingEnd(text) == text && !HalfAComparison(text) &&
         !BareNumber(text);
}

namespace {

// Adds `text` to the candidates when, without a dangling end, it fits, names the food and is new.
void Offer(std::string text, std::vector<std::string>& out) {
  text = WithoutDanglingEnd(std::move(text));
  if (Acceptable(text) && !Listed(out, text)) out.push_back(std::move(text));
}

// True when a part after the first is more than a maker's name: "CANDIES,HERSHEY" reads as the
// plain kind of food.
bool AddsAName(const Parts& chosen) {
  return std::any_of(chosen.begin() + 1, chosen.end(),
                     [](const std::string& part) { return !OnlyMakerNames(part); });
}

// True when the part, after a maker's name it may begin with, is one word or none: the kind of
// food (SOUP, "CAMPBELL'S CHUNKY SOUPS") or only its maker.
bool OneWordKind(const std::string& part) {
  return WithoutLeadingMaker(part).find(' ') == std::string::npos;
}

// False when a picked part goes on from one that is not picked ("& CELERY" without "W/ ONIONS").
bool KeepsWhatGoesOn(const Parts& parts, const std::vector<size_t>& pick) {
  for (size_t i = 0; i < pick.size(); ++i) {
    const bool previousPicked = pick[i] == 1 || (i > 0 && pick[i - 1] == pick[i] - 1);
    if (ContinuesPrevious(parts[pick[i]]) && !previousPicked) return false;
  }
  return true;
}

// How selections are made: whether a part after the first may be cut to fit (step 6), or the
// first too (step 9), and the part that says which one of its kind the food is, which every
// selection keeps when it is not empty.
struct Selecting {
  bool cut = false;
  bool cutFirst = false;
  std::string variety;
  TailCut tail = TailCut::Allowed;
};

// The chosen parts joined; when too long and `how` allows it, with one part, the longest that can,
// cut at a natural boundary to make it fit (ShortenedPart); empty when it does not fit.
std::string Fitted(const Parts& chosen, const Selecting& how, const Names& names) {
  if (Fits(chosen)) return Join(chosen);
  if (!how.cut || chosen.size() < 2) return {};
  std::vector<size_t> order;
  for (size_t i = how.cutFirst ? 0 : 1; i < chosen.size(); ++i) order.push_back(i);
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return chosen[a].size() > chosen[b].size(); });
  const size_t whole = Join(chosen).size();
  for (size_t i : order) {
    const size_t others = whole - chosen[i].size();
    if (others >= kDescriptionLength) continue;
    Parts fitted = chosen;
    fitted[i] = Cut(chosen[i], kDescriptionLength - others, names, i == 0, how.tail);
    if (!fitted[i].empty()) return Join(fitted);
  }
  return {};
}

// Adds the selections of `parts` (the first one always kept, never alone when there are others)
// that fit (with `how.cut`, once one part is cut, see Fitted): most parts first; among as many,
// those that keep a last part telling the food's state (raw, or how it was cooked) first, then
// those that keep earlier parts; at most kMostCandidates of them.
void AddSelections(const Parts& parts, const Selecting& how, const Names& names,
                   std::vector<std::string>& out) {
  const size_t limit = out.size() + kMostCandidates;
  const size_t rest = parts.size() - 1;
  const bool lastFirst = IsState(parts.back());
  for (size_t keep = rest + 1; keep-- > (rest > 0 ? 1 : 0);)
    for (bool withLast : {lastFirst, !lastFirst}) {
      std::vector<size_t> pick(keep);  // indexes into parts[1..], ascending
      for (size_t i = 0; i < keep; ++i) pick[i] = i + 1;
      for (bool more = true; more && out.size() < limit;) {
        Parts chosen{parts.front()};
        for (size_t at : pick) chosen.push_back(parts[at]);
        const bool hasLast = keep > 0 && pick.back() == rest;
        const bool keepsVariety = how.variety.empty() || Listed(chosen, how.variety);
        if (hasLast == withLast && keepsVariety && KeepsWhatGoesOn(parts, pick) &&
            (rest == 0 || AddsAName(chosen)))
          if (std::string text = Fitted(chosen, how, names); !text.empty()) Offer(text, out);
        more = NextCombination(pick, rest);
      }
    }
}

// The second part of the description when it says which one of the first the food is ("SOUP,
// CHICK NOODLE"; "SALAD DRSNG,ITALIAN"; "OSCAR MAYER,LIVER SAUSAGE"), as `parts` write it;
// empty when it does not.
std::string Variety(const Parts& described, const Parts& parts) {
  if (described.size() < 2) return {};
  for (std::string part = WithoutBrackets(described[1]); !part.empty();) {
    if (Listed(parts, part)) return NamesAVariety(part) ? part : std::string();
    std::string next = WithoutLeadingMaker(part);  // as WithoutMakers leaves it
    if (next == part) break;
    part = next;
  }
  return {};
}

// The parts without the makers' names: parts that are only a maker's name go, and a maker's name
// at the start of a part ("MCDONALD'S BACON RANCH SALAD") is left out.
Parts WithoutMakers(const Parts& parts) {
  Parts out;
  for (const std::string& part : parts) {
    std::string rest = WithoutLeadingMaker(part);
    for (std::string next = WithoutLeadingMaker(rest); next != rest;
         next = WithoutLeadingMaker(rest))
      rest = next;
    if (!rest.empty()) out.push_back(rest);
  }
  DropRepeats(out);
  LetterFirst(out);
  return out;
}

// The first parts, the last one cut at a natural boundary; like a selection, not the first part
// alone when there are others, nor with only a maker's name ("ICE CREAMS,BREYERS").
void AddFirstParts(const Parts& parts, const Names& names, TailCut tail,
                   std::vector<std::string>& out) {
  std::string words = WithoutDanglingEnd(FirstPartsThatFit(parts, names, tail));
  const Parts taken = Split(words);
  const bool alone = taken.size() == 1 && words == parts.front();
  if (parts.size() == 1 || (!alone && (taken.size() == 1 || AddsAName(taken)))) Offer(words, out);
}

}  // namespace

std::vector<std::string> NamesInCapitals(std::string_view longDescription) {
  return CapitalWords(longDescription);
}

std::vector<std::string> DescriptionParts(std::string_view longDescription, int category) {
  Parts parts = Unwrapped(Abbreviated(longDescription, category));
  DropRepeats(parts);
  DropWeakParts(parts);
  LetterFirst(parts);
  return parts;
}

std::vector<std::string> WithoutMakerParts(const std::vector<std::string>& parts) {
  return WithoutMakers(parts);
}

std::string JoinedParts(const std::vector<std::string>& parts) {
  return Join(parts);
}

std::string AbbreviatedDescription(std::string_view longDescription, int category) {
  return Join(Abbreviated(longDescription, category));
}

std::vector<std::string> ShortDescriptions(std::string_view longDescription, int category) {
  Parts parts = Abbreviated(longDescription, category);
  if (parts.empty()) return {};
  std::vector<std::string> out;
  if (Fits(parts)) Offer(Join(parts), out);
  if (!out.empty()) return out;
  Parts described = parts;  // before the asides in brackets become parts
  parts = Unwrapped(parts);
  DropRepeats(parts);
  if (Fits(parts)) Offer(Join(parts), out);
  if (!out.empty()) return out;

  DropWeakParts(parts);
  while (parts.size() > kMostParts) parts.erase(parts.end() - 2);
  Parts plain = WithoutMakers(parts);
  if (plain == parts) plain.clear();
  const Names names = CapitalWords(longDescription);
  const TailCut tail = NamesCuts(category, longDescription) ? TailCut::Never : TailCut::Allowed;
  // Steps 4 to 9 keep the part saying which one of its kind the food is ("SOUP,CND" says not which
  // soup); after a kind of more than one word (SALAD DRSNG) they run again without it, last.
  const bool oneWordKind = OneWordKind(parts.front());
  for (bool variety : {true, false}) {
    if (!variety && oneWordKind) break;
    Selecting whole{false, false, variety ? Variety(described, parts) : "", tail};
    Selecting plainWhole{false, false, variety ? Variety(described, plain) : "", tail};
    AddSelections(parts, whole, names, out);                           // step 4
    if (!plain.empty()) AddSelections(plain, plainWhole, names, out);  // step 5
    whole.cut = plainWhole.cut = true;
    if (!plain.empty()) AddSelections(plain, plainWhole, names, out);  // step 6
    AddSelections(parts, whole, names, out);
    if (variety && !plain.empty()) AddFirstParts(plain, names, tail, out);  // step 7
    if (variety) AddFirstParts(parts, names, tail, out);
    // Step 8: the first part alone when it is more than the one word that says only the kind of
    // food (CAKE, SOUP), which would read as the plain food, and no part after it says which.
    if (variety && Variety(described, parts).empty())
      for (const Parts& p : {parts, plain})
        if (!p.empty() && !OneWordKind(p.front())) Offer(p.front(), out);
    whole.cutFirst = plainWhole.cutFirst = true;
    if (!plain.empty()) AddSelections(plain, plainWhole, names, out);  // step 9
    AddSelections(parts, whole, names, out);
  }
  return out;
}

}  // namespace fl::import
