#include "fooddb/food_search.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "fooddb/abbreviations.h"
#include "fooddb/food_record.h"

namespace fl {
namespace {

// A description has at most 31 characters, so at most 16 words; 32 leaves room for "&".
constexpr size_t kMaxWords = 32;

// Words that make a food a stand-in for the one typed, unless the user typed them; CALCULATOR
// marks a reckoning aid ("ground beef calculator": the user picks the fat), no food as eaten.
constexpr std::array<std::string_view, 8> kStandInWords = {
    "IMITN", "IMITATION", "MEATLESS", "SUB", "SUBSTITUTE", "SUBSTITUTES", "BABYFD", "CALCULATOR"};
// Words of a food's plain state: they do not make a description less plain.
constexpr std::array<std::string_view, 9> kPlainWords = {
    "RAW", "FRSH", "REG", "PLAIN", "NFS", "WHL", "ALL", "COMM", "VARIETIES"};
// A first part shared by this many foods of a category names a class ("CHS,", "ALCOHOLIC BEV,").
constexpr long kClassSize = 8;
// Categories whose foods carry other foods' names as ingredients.
constexpr std::array<int, 3> kIngredientCategories = {7, 16, 21};

template <size_t N>
bool OneOf(const std::array<std::string_view, N>& words, std::string_view w) {
  return std::find(words.begin(), words.end(), w) != words.end();
}

struct Word {
  std::string_view text;
  int part = 0;         // 0 for the words before the first comma
  bool joined = false;  // hyphened to the word before ("GRAIN" of "LONG-GRAIN")
};

struct Words {
  std::array<Word, kMaxWords> at;
  size_t count = 0;
  void Add(std::string_view text, int part, bool joined = false) {
    if (!text.empty() && count < kMaxWords) at[count++] = {text, part, joined};
  }
};

bool IsSeparator(char c) {
  return c == ' ' || c == ',' || c == '-' || c == '(' || c == ')' || c == '&';
}

// "W/SALT" is "W/" and "SALT", "WO/SKN" is "WO/" and "SKN"; "W/O" stays one word.
void AddSplitAtWith(Words& words, std::string_view w, int part, bool joined) {
  for (std::string_view head : {"W/", "WO/"}) {
    if (w.size() > head.size() && w.starts_with(head) && w != "W/O") {
      words.Add(head, part, joined);
      words.Add(w.substr(head.size()), part);
      return;
    }
  }
  words.Add(w, part, joined);
}

// Cuts upper-case text into its words.
Words CutIntoWords(std::string_view text) {
  Words words;
  int part = 0;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && !IsSeparator(text[i])) continue;
    const bool joined = start > 0 && text[start - 1] == '-';
    AddSplitAtWith(words, text.substr(start, i - start), part, joined);
    if (i < text.size() && text[i] == '&') words.Add("&", part);
    if (i < text.size() && text[i] == ',') ++part;
    start = i + 1;
  }
  return words;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool HasLetterOrDigit(std::string_view w) {
  return std::any_of(w.begin(), w.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

void AddAlternative(FoodQuery::Slot& slot, std::string_view text, bool whole) {
  if (text.empty()) return;
  for (const FoodQuery::Alternative& a : slot)
    if (a.text == text && a.whole == whole) return;
  slot.push_back({std::string(text), whole});
}

// A brief form of one word; short ones must match whole ("LT" is not the start of "LTD").
void AddBrief(FoodQuery::Slot& slot, std::string_view brief) {
  if (brief.empty() || brief.find(' ') != std::string_view::npos) return;
  AddAlternative(slot, brief, brief.size() <= 2);
}

// Every entry of the food database's abbreviation table, words and phrases alike.
template <typename Visit>
void ForEachAbbreviation(Visit visit) {
  for (auto table : {import::WordAbbreviations(), import::TightAbbreviations(),
                     import::PhraseAbbreviations(), import::OtherSpellings()})
    for (const import::Abbreviation& a : table) visit(a);
}

bool IsOneWord(std::string_view text) { return CutIntoWords(text).count == 1; }

// Every form one typed word matches: itself by its beginning, its brief forms, its full forms,
// and its singular. A typed word that is no full word of the table but the start of one (three
// letters or more) matches that word's brief form too.
FoodQuery::Slot FormsOf(std::string_view w) {
  FoodQuery::Slot slot;
  AddAlternative(slot, w, false);
  bool isFull = false;
  ForEachAbbreviation([&](const import::Abbreviation& a) { isFull |= a.full == w; });
  ForEachAbbreviation([&](const import::Abbreviation& a) {
    if (!IsOneWord(a.full)) return;  // phrases: see MatchSequence
    if (a.full == w || (!isFull && w.size() >= 3 && a.full.starts_with(w))) AddBrief(slot, a.brief);
    if (a.brief == w && a.brief != a.full) AddAlternative(slot, a.full, false);
  });
  // The tight form writes "W/O" as "WO/".
  if (w == "W/O" || w == "WITHOUT") AddAlternative(slot, "WO/", true);
  if (w.size() > 4 && w.ends_with("IES"))
    AddAlternative(slot, std::string(w.substr(0, w.size() - 3)) + "Y", true);
  if (w.size() > 3 && w.ends_with("ES")) AddAlternative(slot, w.substr(0, w.size() - 2), true);
  if (w.size() > 2 && w.ends_with('S')) AddAlternative(slot, w.substr(0, w.size() - 1), true);
  return slot;
}

FoodQuery::Option WholeWords(const Words& words) {
  FoodQuery::Option option;
  for (size_t i = 0; i < words.count; ++i) option.push_back({{std::string(words.at[i].text), true}});
  return option;
}

// A typed brief form of a phrase ("LOFAT") also matches the phrase's words ("LOW FAT").
void AddPhraseOptions(FoodQuery::Term& term, std::string_view w) {
  ForEachAbbreviation([&](const import::Abbreviation& a) {
    if (a.brief != w) return;
    const Words full = CutIntoWords(a.full);
    if (full.count >= 2) term.push_back(WholeWords(full));
  });
}

bool StartsWithWords(const std::vector<std::string>& typed, size_t from, const Words& words) {
  if (words.count < 2 || from + words.count > typed.size()) return false;
  for (size_t i = 0; i < words.count; ++i)
    if (typed[from + i] != words.at[i].text) return false;
  return true;
}

// The longest entry of the table, of two words or more, that the typed words go on with from
// `from`, either form ("READY TO EAT", "COUNTRY STYLE", "CNTRY STYLE"): its length in words (0
// for none), and the other forms as options (PREP FROM RECIPE has two full forms).
size_t MatchSequence(const std::vector<std::string>& typed, size_t from,
                     FoodQuery::Term& others) {
  size_t best = 0;
  auto take = [&](const Words& seen, const Words& other) {
    if (!StartsWithWords(typed, from, seen) || seen.count < best) return;
    if (seen.count > best) others.clear();
    best = seen.count;
    others.push_back(WholeWords(other));
  };
  ForEachAbbreviation([&](const import::Abbreviation& a) {
    if (a.brief.empty()) return;
    // Most entries cannot start here: their first word is not the typed word.
    const std::string_view word = typed[from];
    if (!a.full.starts_with(word) && !a.brief.starts_with(word)) return;
    const Words full = CutIntoWords(a.full), brief = CutIntoWords(a.brief);
    take(full, brief);
    take(brief, full);
  });
  return best;
}

bool Matches(const FoodQuery::Alternative& a, std::string_view word) {
  return a.whole ? word == a.text : word.starts_with(a.text);
}

// The word is the form itself or its plural ("BANANAS" for "BANANA").
bool WholeOrPlural(std::string_view word, std::string_view form) {
  std::string_view rest = word.substr(std::min(form.size(), word.size()));
  return rest.empty() || rest == "S" || rest == "ES";
}

// The words a slot matches, and those of them that are a form whole (or its plural), as masks.
uint32_t SlotMatches(const FoodQuery::Slot& slot, const Words& words, uint32_t& exact) {
  uint32_t mask = 0;
  for (size_t i = 0; i < words.count; ++i) {
    for (const FoodQuery::Alternative& a : slot) {
      if (!Matches(a, words.at[i].text)) continue;
      mask |= uint32_t(1) << i;
      if (WholeOrPlural(words.at[i].text, a.text)) exact |= uint32_t(1) << i;
    }
  }
  return mask;
}

// A quick test that passes every description the term matches: each slot of one option has a
// form somewhere in the text. Most descriptions fail it without being cut into words.
bool MayMatch(const FoodQuery::Term& term, std::string_view text) {
  return std::any_of(term.begin(), term.end(), [text](const FoodQuery::Option& option) {
    return std::all_of(option.begin(), option.end(), [text](const FoodQuery::Slot& slot) {
      return std::any_of(slot.begin(), slot.end(), [text](const FoodQuery::Alternative& a) {
        return text.find(a.text) != std::string_view::npos;
      });
    });
  });
}

bool Has(uint32_t mask, size_t i) { return (mask & (uint32_t(1) << i)) != 0; }

// The description words each typed term matched, one mask a term (at most kMaxQueryWords terms).
struct TermMasks {
  std::array<uint32_t, kMaxQueryWords> at{};
  size_t count = 0;
};

// Whether word i, matched, goes on with the run of words matched from the name: it does when it
// matches a typed term the run has not used yet. A word said again ("BEEF,GRND BEEF CALCULATOR")
// neither lengthens the run nor ends it.
bool LengthensRun(const TermMasks& terms, size_t i, uint32_t& usedTerms) {
  for (size_t t = 0; t < terms.count; ++t) {
    if (Has(terms.at[t], i) && !Has(usedTerms, t)) {
      usedTerms |= uint32_t(1) << t;
      return true;
    }
  }
  return false;
}

// The rank of a description whose words `matched` (`exact` of them whole) hold every term.
MatchRank RankOf(const Words& words, const TermMasks& terms, uint32_t matched, uint32_t exact,
                 const FoodContext& food) {
  MatchRank rank;
  // A class name left unmatched ("ALCOHOLIC BEV" of "ALCOHOLIC BEV,BEER") is not the food's
  // name: the part after it is.
  int head = 0;
  if (food.classHead) {
    bool anyMatched = false;
    for (size_t i = 0; i < words.count && words.at[i].part == 0; ++i) anyMatched |= Has(matched, i);
    if (!anyMatched) head = 1;
  }
  rank.classNamed = head;
  size_t first = 0;
  while (first < words.count && words.at[first].part < head) ++first;
  rank.head = first == words.count ? 2 : Has(exact, first) ? 0 : Has(matched, first) ? 1 : 2;
  bool leading = true;
  uint32_t usedTerms = 0;
  for (size_t i = first; i < words.count; ++i) {
    const Word& w = words.at[i];
    const bool plain = OneOf(kPlainWords, w.text) || w.text == "&";
    if (Has(matched, i)) {
      if (leading && LengthensRun(terms, i, usedTerms)) --rank.leading;
      continue;
    }
    if (plain) {
      --rank.plainWords;
      continue;
    }
    leading = false;
    if (OneOf(kStandInWords, w.text)) rank.standIn = 1;
    // "LONG-GRAIN" is one extra word, and so is a share with what it is a share of ("80% LN",
    // "3.25% MILKFAT"): one fact, like a cut's grade.
    const bool sharePart = i > 0 && words.at[i - 1].text.ends_with('%');
    if ((w.joined || sharePart) && i > 0 && !Has(matched, i - 1)) continue;
    ++rank.extraWords;
    if (w.part == head) ++rank.headExtra;
  }
  rank.ingredientCategory = std::find(kIngredientCategories.begin(), kIngredientCategories.end(),
                                      food.category) != kIngredientCategories.end();
  return rank;
}

std::string_view Trimmed(std::string_view description) {
  size_t end = description.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : description.substr(0, end + 1);
}

}  // namespace

FoodQuery FoodQuery::Parse(std::string_view typed) {
  FoodQuery q;
  if (std::any_of(typed.begin(), typed.end(), [](char c) { return (unsigned char)c > 127; })) {
    q.error_ = "WORDS MUST BE PLAIN LETTERS AND DIGITS";
    return q;
  }
  std::string upper = Upper(typed);
  for (char& c : upper)
    if (std::iscntrl(static_cast<unsigned char>(c))) c = ' ';
  Words cut = CutIntoWords(upper);
  std::vector<std::string> typedWords;
  for (size_t i = 0; i < cut.count; ++i)
    if (HasLetterOrDigit(cut.at[i].text) || cut.at[i].text == "&" || cut.at[i].text.ends_with('/'))
      typedWords.emplace_back(cut.at[i].text);
  if (cut.count >= kMaxWords || typedWords.size() > kMaxQueryWords) {
    q.error_ = "TOO MANY WORDS (AT MOST 16)";
    return q;
  }
  if (std::none_of(typedWords.begin(), typedWords.end(), HasLetterOrDigit)) {
    q.error_ = "TYPE A WORD OF THE FOOD'S NAME";
    return q;
  }
  for (size_t i = 0; i < typedWords.size();) {
    Term term;
    if (size_t n = MatchSequence(typedWords, i, term)) {
      // The words as typed come first: a description that holds them ("FRENCH FRIES") is matched
      // by them, so that its name counts as matched; the other forms ("FRIES") after.
      Option each;
      for (size_t k = i; k < i + n; ++k) each.push_back(FormsOf(typedWords[k]));
      term.insert(term.begin(), each);
      q.terms_.push_back(term);
      i += n;
      continue;
    }
    term = {{FormsOf(typedWords[i])}};
    AddPhraseOptions(term, typedWords[i]);
    q.terms_.push_back(term);
    ++i;
  }
  for (const std::string& w : typedWords) q.words_ += (q.words_.empty() ? "" : " ") + w;
  return q;
}

namespace {

// The user's own foods may be typed in small letters.
char UpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// MatchDescription on a description already in capitals and without its trailing blanks.
bool MatchUpper(const FoodQuery& query, std::string_view text, const FoodContext& food,
                MatchRank& rank) {
  for (const FoodQuery::Term& term : query.terms())
    if (!MayMatch(term, text)) return false;
  const Words words = CutIntoWords(text);
  uint32_t matched = 0, exact = 0;
  int prefixOnly = 0;
  TermMasks termMasks;
  for (const FoodQuery::Term& term : query.terms()) {
    bool termMatched = false;
    for (const FoodQuery::Option& option : term) {
      uint32_t optionMask = 0, optionExact = 0;
      int optionPrefix = 0;
      bool all = true;
      for (const FoodQuery::Slot& slot : option) {
        uint32_t slotExact = 0;
        uint32_t m = SlotMatches(slot, words, slotExact);
        if (m == 0) {
          all = false;
          break;
        }
        optionMask |= m;
        optionExact |= slotExact;
        optionPrefix += slotExact ? 0 : 1;
      }
      if (!all) continue;
      if (termMasks.count < kMaxQueryWords) termMasks.at[termMasks.count++] = optionMask;
      matched |= optionMask;
      exact |= optionExact;
      prefixOnly += optionPrefix;
      termMatched = true;
      break;
    }
    if (!termMatched) return false;
  }
  rank = RankOf(words, termMasks, matched, exact, food);
  rank.prefixOnly = prefixOnly;
  rank.length = int(text.size());
  return true;
}

}  // namespace

bool MatchDescription(const FoodQuery& query, std::string_view description,
                      const FoodContext& food, MatchRank& rank) {
  std::array<char, 64> upper;
  const std::string_view trimmed = Trimmed(description.substr(0, upper.size()));
  std::transform(trimmed.begin(), trimmed.end(), upper.begin(), UpperAscii);
  return MatchUpper(query, std::string_view(upper.data(), trimmed.size()), food, rank);
}

namespace {

// The first part of a description: up to its first comma (empty when it has none).
std::string_view FirstPart(std::string_view description) {
  size_t comma = description.find(',');
  return comma == std::string_view::npos ? std::string_view{} : description.substr(0, comma + 1);
}

// For each food of one category, whether its first part is a class name: shared by at least
// kClassSize foods of the category. The foods are sorted, so those are one run.
void MarkClassHeads(std::string_view foodFile, long first, long end, std::vector<bool>& out) {
  out.assign(size_t(end - first), false);
  auto description = [&](long r) {
    return foodFile.substr(size_t(r - 1) * kFoodRecordLength, kDescriptionLength);
  };
  for (long run = first; run < end;) {
    std::string_view part = FirstPart(description(run));
    long next = run + 1;
    while (!part.empty() && next < end && description(next).starts_with(part)) ++next;
    if (next - run >= kClassSize)
      std::fill(out.begin() + (run - first), out.begin() + (next - first), true);
    run = next;
  }
}

}  // namespace

std::vector<FoodMatch> FindFoods(const FoodQuery& query, std::string_view foodFile,
                                 const CategoryBounds& bounds) {
  std::vector<FoodMatch> found;
  if (!query.ok()) return found;
  const long records = long(foodFile.size() / kFoodRecordLength);
  std::vector<bool> classHeads;
  for (int c = 1; c <= kCategoryCount; ++c) {
    const long first = std::max(bounds.Begin(c), 1L);
    const long end = std::min(bounds.End(c), records + 1);
    if (first >= end) continue;
    MarkClassHeads(foodFile, first, end, classHeads);
    for (long r = first; r < end; ++r) {
      const std::string_view description =
          foodFile.substr(size_t(r - 1) * kFoodRecordLength, kDescriptionLength);
      const FoodContext food{c, classHeads[size_t(r - first)]};
      MatchRank rank;
      // The shipped categories are in capitals (the importer writes them so); only the user's
      // own foods may hold small letters, and only they are put in capitals first.
      const bool matches = c == kSupplementaryCategory
                               ? MatchDescription(query, description, food, rank)
                               : MatchUpper(query, Trimmed(description), food, rank);
      if (matches) found.push_back({r, c, rank});
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace fl
