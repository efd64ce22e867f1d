#include "fooddb/distinct_description.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "fooddb/abbreviations.h"
#include "fooddb/food_record.h"
#include "fooddb/readability.h"
#include "fooddb/short_description.h"

namespace fl::import {
namespace {

using Parts = std::vector<std::string>;

// Grades and other words that tell a buyer, not an eater, which food it is.
constexpr std::string_view kDetail[] = {"CHOIC", "SEL",    "PRIME",    "STANDARD", "COMM",
                                        "GRD A", "GRD AA", "US GRD A", "NFS"};

// Words that make a part change the food's values as much as a fact does: "skin only", a
// burger's "large patty".
constexpr std::string_view kKeptWords[] = {"ONLY", "PATTY"};
// Parts that do so as a whole: no sugar added ("ICE CREAMS,NSA,FRENCH VANILLA" is not the
// sweetened one); a cured pork's kind ("PORK,BACON,BRLD", not "PORK,BRLD"); green beans, not
// the dry ones ("BEANS,SNAP,YEL,BLD" is no "BEANS,YEL,BLD"); self-rising cornmeal, salted and
// leavened; french fries, not potatoes; snow peas, not green peas; a food made for a special diet
// ("COOKIES,CHOC CHIP,DIETARY" is not the regular one); a smoked meat, salted by its cure.
constexpr std::string_view kKeptParts[] = {"NSA",   "BACON",      "HAM",     "SNAP",  "SELF-RISING",
                                           "FRIES", "EDIBLE POD", "DIETARY", "SMOKED"};

// A second part that fewer than this share of the group has says which food of its kind this is
// ("ALCOHOLIC BEV,BEER", "BEEF,CHUCK") and is taken first after the kept parts; one that most
// have ("CHICK,BROILER") is weighed as the others.
constexpr double kVarietyShare = 0.5;
// In a group this small (three foods or fewer) a share says little: its second part is always
// the variety.
constexpr int kSmallGroup = 4;

// The last word of a meat's cut that says only which kind of cut it is.
constexpr std::string_view kCutKinds[] = {"STK", "RST", "STKS", "STK/RST"};

template <class List>
bool Listed(const List& list, std::string_view item) {
  return std::find(std::begin(list), std::end(list), item) != std::end(list);
}

// Bound on the alternatives one text adds.
constexpr size_t kMostAlternatives = 24;

enum class Weight { Kept, Telling, Detail };

struct WeighedPart {
  Weight weight;
  double share;  // of the group's foods that have it
  size_t at;     // its place in the description
};

// The place of the part that says which food of its kind this is, or parts.size() when none does:
// the first part after the name that tells no state (FRENCH FRIED of "POTATOES,FRZ,FRENCH
// FRIED,PAR FRIED") or a flavour (CHOC CHIP of "COOKIES,CHOC CHIP,REG"), when it names one and
// fewer than half of the group have it.
size_t VarietyAt(const Parts& parts, const PartCounts& group) {
  size_t at = 1;
  while (at + 1 < parts.size() && IsState(parts[at]) && !NamesAFlavour(parts[at])) ++at;
  if (at >= parts.size() || !NamesAVariety(parts[at])) return parts.size();
  auto it = group.foods.find(parts[at]);
  const double share =
      group.size > 0 && it != group.foods.end() ? double(it->second) / double(group.size) : 0.0;
  return share < kVarietyShare || group.size < kSmallGroup ? at : parts.size();
}

// The weight of each part: the first and one for each fact kept, detail last, the rest by how
// few siblings share it.
std::vector<WeighedPart> Weigh(const Parts& parts, const PartCounts& group,
                               std::span<const FactKind> facts) {
  std::vector<WeighedPart> out;
  std::set<FactKind> shown;
  const size_t varietyAt = VarietyAt(parts, group);
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    auto it = group.foods.find(part);
    const double share =
        group.size > 0 && it != group.foods.end() ? double(it->second) / double(group.size) : 0.0;
    // The variety goes before every other telling part.
    const bool variety = i == varietyAt;
    bool kept = i == 0 || Listed(kKeptParts, part) ||
                std::any_of(std::begin(kKeptWords), std::end(kKeptWords),
                            [&](std::string_view w) { return part.find(w) != std::string::npos; });
    for (FactKind f : facts)
      if (!shown.count(f) && ShowsFact(part, f)) {
        shown.insert(f);
        kept = true;
      }
    const bool detail = OnlyMakerNames(part) || std::find(std::begin(kDetail), std::end(kDetail),
                                                          part) != std::end(kDetail);
    out.push_back({kept     ? Weight::Kept
                   : detail ? Weight::Detail
                            : Weight::Telling,
                   variety ? 0.0 : share, i});
  }
  return out;
}

// The parts in the order they are taken: kept, telling by share, detail.
std::vector<size_t> TakingOrder(const std::vector<WeighedPart>& weighed) {
  std::vector<size_t> order;
  for (const WeighedPart& w : weighed) order.push_back(w.at);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const WeighedPart &x = weighed[a], &y = weighed[b];
    if (x.weight != y.weight) return x.weight < y.weight;
    if (x.weight == Weight::Telling && x.share != y.share) return x.share < y.share;
    return x.at < y.at;
  });
  return order;
}

std::string JoinChosen(const Parts& parts, const std::vector<bool>& chosen) {
  Parts picked;
  for (size_t i = 0; i < parts.size(); ++i)
    if (chosen[i]) picked.push_back(parts[i]);
  return JoinedParts(picked);
}

// The variety's first words, as many as `room` holds ("THOUSAND ISLAND" -> "THOUSAND"), when
// they name something; empty when not even its first word fits. A meat's cut keeps two words, or
// gives up only the word saying it is a steak or a roast: "CHUCK EYE CNTRY-STYLE RIBS" -> "CHUCK
// EYE", "PORTERHOUSE STK" -> "PORTERHOUSE", but "SHORT LOIN" is no "SHORT".
std::string LeadingWords(const std::string& part, size_t room, TailCut tail) {
  if (room >= part.size()) return part;
  const size_t end = part[room] == ' ' ? room : part.rfind(' ', room);
  if (end == std::string::npos || end == 0) return {};
  const std::string words = WithoutDanglingEnd(part.substr(0, end));
  const bool twoWords = words.find(' ') != std::string::npos;
  if (tail == TailCut::Never && !twoWords &&
      !Listed(kCutKinds, std::string_view(part).substr(end + 1)))
    return {};
  return NamesTheFood(words) ? words : std::string();
}

// A meat's cut said another way: of four words or more, its first two and its last, when the
// words left out join nothing ("CHUCK EYE CNTRY-STYLE RIBS" -> "CHUCK EYE RIBS"); else without
// the word saying it is a steak or a roast ("SHLDR POT RST" -> "SHLDR POT"); empty when neither
// is.
std::string CutAnotherWay(const std::string& part) {
  const size_t last = part.rfind(' ');
  if (last == std::string::npos) return {};
  const std::string kind = part.substr(last + 1);
  std::string words;
  if (Listed(kCutKinds, kind)) {
    words = part.substr(0, last);
  } else if (std::count(part.begin(), part.end(), ' ') >= 3) {
    for (size_t at = 0; at <= part.size();) {
      const size_t end = std::min(part.find(' ', at), part.size());
      if (EndsOnConnector(part.substr(at, end - at))) return {};
      at = end + 1;
    }
    words = part.substr(0, part.find(' ', part.find(' ') + 1)) + " " + kind;
  }
  return NamesTheFood(words) ? words : "";
}

// How each part may be cut, and whether the food is a meat, whose lists name cuts.
struct Tails {
  std::vector<TailCut> part;
  bool meat = false;
  TailCut operator[](size_t i) const { return part[i]; }
};

// How each part may be cut: a meat's cut (the parts after the animal up to the first that tells a
// state or a fact: "SHORT LOIN", "T-BONE STK") never to its last words, the others as any part.
Tails CutRules(const Parts& parts, bool meat) {
  Tails out{std::vector<TailCut>(parts.size(), TailCut::Allowed), meat};
  for (size_t i = 1; meat && i < parts.size() && !IsState(parts[i]); ++i) {
    const auto kinds = FactKinds();
    if (std::any_of(kinds.begin(), kinds.end(), [&](FactKind k) { return ShowsFact(parts[i], k); }))
      break;
    out.part[i] = TailCut::Never;
  }
  return out;
}

// Part `i` cut to `room` at a natural boundary; the variety (or a meat's cut) to its first words
// when that does not give a cut.
std::string CutToFit(const Parts& parts, size_t i, size_t room, const Tails& tails) {
  const TailCut tail = tails[i];
  std::string cut = ShortenedPart(parts[i], room, {}, tail);
  // The first item of a meat's list names another cut ("ARM" of "ARM & BLADE").
  const bool firstItems = cut.size() < parts[i].size() && parts[i].starts_with(cut) &&
                          ContinuesPrevious(std::string_view(parts[i]).substr(cut.size() + 1));
  if (tails.meat && firstItems) cut.clear();
  const bool variety = i == 1 || tail == TailCut::Never;
  if (cut.empty() && variety && std::isalpha(uint8_t(parts[i][0])))
    cut = LeadingWords(parts[i], room, tail);
  return cut;
}

// The kept parts, the `forced` one, then the others in taking order while they fit, never one
// that is `banned`; empty when the kept and forced parts do not fit.
std::string Fill(const Parts& parts, const std::vector<WeighedPart>& weighed,
                 const std::vector<size_t>& order, size_t forced, size_t banned,
                 const Tails& tails) {
  std::vector<bool> chosen(parts.size(), false);
  for (const WeighedPart& w : weighed) chosen[w.at] = w.weight == Weight::Kept || w.at == forced;
  Parts written = parts;
  if (size_t length = JoinChosen(parts, chosen).size(); length > kDescriptionLength) {
    // The forced part may be cut as the others are ("PORTERHOUSE STK" -> "PORTERHOUSE").
    const size_t over = length - kDescriptionLength;
    if (forced >= parts.size() || over >= parts[forced].size()) return {};
    written[forced] = CutToFit(parts, forced, parts[forced].size() - over, tails);
    if (written[forced].empty()) return {};
  }
  for (size_t i : order) {
    if (chosen[i] || i == banned) continue;
    chosen[i] = true;
    const size_t length = JoinChosen(written, chosen).size();
    if (length <= kDescriptionLength) continue;
    // A part too long for the room left is cut at a natural boundary ("GARLIC CHICK W/ PASTA"
    // -> "GARLIC CHICK"), or left out.
    const size_t over = length - kDescriptionLength;
    std::string cut =
        over < parts[i].size() ? CutToFit(parts, i, parts[i].size() - over, tails) : std::string();
    written[i] = cut;
    if (cut.empty() || weighed[i].weight == Weight::Detail ||
        JoinChosen(written, chosen).size() > kDescriptionLength) {
      chosen[i] = false;
      written[i] = parts[i];
    }
  }
  return JoinChosen(written, chosen);
}

void Offer(std::string text, std::vector<std::string>& out) {
  text = WithoutDanglingEnd(std::move(text));
  if (Acceptable(text) && std::find(out.begin(), out.end(), text) == out.end())
    out.push_back(std::move(text));
}

// True when `cut` keeps only the first items of the list `part` names the food by ("MACARONI"
// of "MACARONI & CHS DINNER").
bool FirstItemsOnly(const std::string& part, const std::string& cut) {
  return cut.size() < part.size() && part.starts_with(cut) &&
         ContinuesPrevious(std::string_view(part).substr(cut.size() + 1));
}

// The items of a list ("40% HAM/WATER PRODUCT & SMOKED & FAT-FREE") that show one of `facts`,
// each as the fact's written form, and of the others those that fit in `room` beside them, the
// first first, all in their own order: "SMOKED & FAT-FREE".
std::string ItemsWithTheirFacts(const std::string& list, std::span<const FactKind> facts,
                                size_t room) {
  std::vector<std::string> items;
  std::vector<bool> fact;
  for (size_t at = 0; at <= list.size();) {
    const size_t end = std::min(list.find(" & ", at), list.size());
    std::string item = list.substr(at, end - at);
    bool shows = false;
    for (FactKind f : facts)
      if (const std::string_view form = WrittenForm(item, f); !form.empty()) {
        item = std::string(form);
        shows = true;
      }
    items.push_back(std::move(item));
    fact.push_back(shows);
    at = end + 3;
  }
  std::vector<bool> chosen = fact;
  auto joined = [&] {
    std::string text;
    for (size_t k = 0; k < items.size(); ++k)
      if (chosen[k]) text += (text.empty() ? "" : " & ") + items[k];
    return text;
  };
  for (size_t k = 0; k < items.size(); ++k)
    if (!chosen[k]) {
      chosen[k] = true;
      if (joined().size() > room) chosen[k] = false;
    }
  return joined().size() <= room ? joined() : std::string();
}

// The kept parts cut as short as they can be at a natural boundary while they still show the
// facts they were kept for ("PREP FROM RECIPE" -> "PREP"), and the name to its last words
// ("SUPPER BAKES MEAL KITS" -> "MEAL KITS"), to leave room for a part telling the food apart
// ("PANCAKES,BLUEBERRY,PREP"); the name never to the first items of its list. A fact no cut
// keeps follows the cut as a part of its own: "MACARONI & CHS DINNER W/ DRY SAU MIX" ->
// "MACARONI & CHS DINNER,DRY" (such a part holds its comma).
Parts WithKeptPartsCut(const Parts& parts, const std::vector<WeighedPart>& weighed,
                       std::span<const FactKind> facts, const Tails& tails) {
  Parts out = parts;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (weighed[i].weight != Weight::Kept) continue;
    auto lost = [&](const std::string& text) {
      std::vector<FactKind> missing;
      for (FactKind f : facts)
        if (ShowsFact(parts[i], f) && !ShowsFact(text, f)) missing.push_back(f);
      return missing;
    };
    std::string shortest;
    for (size_t room = 1; room < parts[i].size(); ++room) {
      std::string cut = ShortenedPart(parts[i], room, {}, tails[i]);
      if (cut.empty() || (i == 0 && FirstItemsOnly(parts[i], cut))) continue;
      if (shortest.empty()) shortest = cut;
      if (lost(cut).empty()) {
        out[i] = cut;
        break;
      }
    }
    if (out[i] == parts[i] && !shortest.empty()) {
      std::string withFacts = shortest;
      bool written = true;
      for (FactKind f : lost(shortest)) {
        const std::string_view form = WrittenForm(parts[i], f);
        written = written && !form.empty();
        withFacts += "," + std::string(form);
      }
      if (written && withFacts.size() < parts[i].size()) out[i] = withFacts;
    }
    // A part after the variety too long to stand beside the name says only its facts: "COFFEE &
    // COCOA PDR,LOW CAL" (of "W/ WHITENER & LOW CAL SWTNR"); so does an aside of several items
    // in the variety's place, keeping its other items that fit ("HAM,SMOKED & FAT-FREE"), and a
    // variety no cut of which keeps its facts ("HOME STYLE COOKIES,SUGAR-FREE").
    const bool list = parts[i].find(" & ") != std::string::npos;
    const size_t room = kDescriptionLength - std::min(kDescriptionLength, parts[0].size() + 1);
    // A fact whose word is a word of the food's name ("VEGGIE MEDLEY BURGER") is never said alone.
    const bool uncut = out[i] == parts[i] && !ShowsFact(parts[i], FactKind::Meatless);
    if ((i > 1 || (i == 1 && (list || uncut))) && out[i].size() > room) {
      std::string factsOnly = i == 1 && list ? ItemsWithTheirFacts(parts[i], facts, room) : "";
      const bool itemsFit = !factsOnly.empty();
      for (FactKind f : facts)
        if (const std::string_view form = WrittenForm(parts[i], f); !form.empty() && !itemsFit)
          factsOnly += (factsOnly.empty() ? "" : ",") + std::string(form);
      if (!factsOnly.empty() && lost(factsOnly).empty()) out[i] = factsOnly;
    }
    // A list written without blanks ("MEAT&SKN&GIBLETS&NECK") gives up its last items.
    for (size_t amp = out[i].find_last_of('&');
         out[i].find(' ') == std::string::npos && amp != std::string::npos && amp > 0;
         amp = out[i].find_last_of('&', amp - 1))
      if (lost(out[i].substr(0, amp)).empty()) out[i].erase(amp);
  }
  return out;
}

size_t Taken(const std::string& text) {
  return size_t(std::count(text.begin(), text.end(), ','));
}

// The best text of `parts` and its alternatives, each keeping the kept parts.
void AddTexts(const Parts& whole, const PartCounts& group, std::span<const FactKind> facts,
              bool meat, std::vector<std::string>& out) {
  constexpr size_t kNone = size_t(-1);
  const std::vector<WeighedPart> weighed = Weigh(whole, group, facts);
  const std::vector<size_t> order = TakingOrder(weighed);
  const Tails tails = CutRules(whole, meat);
  std::string best = Fill(whole, weighed, order, kNone, kNone, tails);
  const Parts cut = WithKeptPartsCut(whole, weighed, facts, tails);
  std::string better = Fill(cut, weighed, order, kNone, kNone, tails);
  const bool useCut = best.empty() || (!better.empty() && Taken(better) > Taken(best));
  const Parts& parts = useCut ? cut : whole;
  if (useCut) best = better;
  if (best.empty()) return;
  Offer(best, out);
  const size_t limit = out.size() + kMostAlternatives;
  // First each left-out part taken in, then each common part (most siblings have it, it says
  // least) left out; never the kept parts nor the variety.
  for (size_t i : order)
    if (out.size() < limit && weighed[i].weight != Weight::Kept)
      Offer(Fill(parts, weighed, order, i, kNone, tails), out);
  for (size_t i : order)
    if (out.size() < limit && weighed[i].weight != Weight::Kept &&
        weighed[i].share >= kVarietyShare)
      Offer(Fill(parts, weighed, order, kNone, i, tails), out);
  // A meat's cut said another way, for a food whose siblings differ only by what no text has
  // room for (the grade): "BEEF,CHUCK EYE RIBS,LN&FAT,BRSD" beside "BEEF,CHUCK EYE,LN&FAT,BRSD",
  // "BEEF,SHLDR POT,LN&FAT,BRSD" beside "BEEF,SHLDR POT RST,LN&FAT,BRSD".
  if (meat) {
    Parts another = parts;
    for (size_t i = 0; i < parts.size(); ++i)
      if (std::string way = tails[i] == TailCut::Never ? CutAnotherWay(parts[i]) : ""; !way.empty())
        another[i] = way;
    if (another != parts) Offer(Fill(another, weighed, order, kNone, kNone, tails), out);
  }
}

Parts Tight(const Parts& parts) {
  Parts out;
  for (const std::string& part : parts) out.push_back(Tightened(part));
  return out;
}

// Words that turn the word after them round: "LO FE" is no "FE", "NO SALT" no "SALT".
constexpr std::string_view kQualifyTheNext[] = {"LO", "LOW",  "HI",   "RED",
                                                "NO", "LESS", "MORE", "NON"};

// Runs of up to three whole words of `part`, the longest first, none beginning or ending on a
// connector nor on the second word of a compound ("BUTTER" of "PEANUT BUTTER") or of an amount
// ("FE" of "LO FE"); of a meat's cut (`tail` Never) only its first words, two at least ("CHUCK
// EYE", never "EYE STK" or "SHORT").
std::vector<std::string> WordRuns(const std::string& part, TailCut tail) {
  std::vector<std::string> words;
  for (size_t at = 0; at < part.size();) {
    const size_t end = std::min(part.find(' ', at), part.size());
    words.push_back(part.substr(at, end - at));
    at = end + 1;
  }
  std::vector<std::string> out{part};
  for (size_t n = std::min<size_t>(3, words.size()); n > 0; --n)
    for (size_t from = 0; from + n <= words.size(); ++from) {
      if (tail == TailCut::Never && (from > 0 || n < 2)) continue;
      if (from > 0 &&
          (Compound(words[from - 1], words[from]) || Listed(kQualifyTheNext, words[from - 1])))
        continue;
      std::string run;
      for (size_t k = from; k < from + n; ++k) run += (run.empty() ? "" : " ") + words[k];
      if (std::find(out.begin(), out.end(), run) == out.end() && !EndsOnConnector(run) &&
          ContinuesPrevious(run) == false && !OnlyMakerNames(run))
        out.push_back(run);
    }
  return out;
}

// True when every word of the run is a maker's name or a word the text holds already: "ARCHWAY
// HOME" tells "HOME STYLE COOKIES" from nothing.
bool AddsNoWord(const std::string& text, const std::string& run) {
  for (size_t at = 0; at <= run.size();) {
    const size_t end = std::min(run.find(' ', at), run.size());
    const std::string_view word = std::string_view(run).substr(at, end - at);
    if (!OnlyMakerNames(word) && !HoldsWords(text, word)) return false;
    at = end + 1;
  }
  return true;
}

}  // namespace

bool IsKeptPart(std::string_view part) {
  return Listed(kKeptParts, part);
}

void CountParts(PartCounts& group, const std::vector<std::string>& parts) {
  ++group.size;
  for (const std::string& part : std::set<std::string>(parts.begin(), parts.end()))
    ++group.foods[part];
}

std::vector<std::string> DistinctDescriptions(std::string_view longDescription, int category,
                                              const PartCounts& group,
                                              std::span<const FactKind> facts) {
  const Parts parts = DescriptionParts(longDescription, category);
  if (parts.empty()) return {};
  const Parts plain = WithoutMakerParts(parts);
  std::vector<std::string> out;
  // A first part that is only a maker's name ("KELLOGG") does not name the food.
  std::vector<const Parts*> ways;
  if (!OnlyMakerNames(parts.front())) ways.push_back(&parts);
  if (!plain.empty() && plain != parts) ways.push_back(&plain);
  const bool meat = NamesCuts(category, longDescription);
  for (const Parts* p : ways) AddTexts(*p, group, facts, meat, out);
  for (const Parts* p : ways) AddTexts(Tight(*p), group, facts, meat, out);
  return out;
}

std::vector<std::string> TellingApart(std::string_view longDescription, int category,
                                      std::span<const std::string> candidates,
                                      std::span<const FactKind> facts, bool anyPart) {
  // The words the category would say count too: "DANISH PASTRY,CHS,FAST FOODS".
  const Parts parts = DescriptionParts(longDescription, 0);
  const Tails tails = CutRules(parts, NamesCuts(category, longDescription));
  // A part kept as a fact is (EDIBLE POD, FRIES) makes no room either.
  auto showsAFact = [&](const std::string& part) {
    return IsKeptPart(part) ||
           std::any_of(facts.begin(), facts.end(), [&](FactKind f) { return ShowsFact(part, f); });
  };
  std::vector<std::string> out;
  // Room is made by parts showing no fact; with `anyPart`, by any part but the name.
  enum Room { kNone, kFactless, kAny };
  for (Room makeRoom : {kNone, anyPart ? kAny : kFactless})
    for (const std::string& text : candidates) {
      Parts own;
      for (size_t at = 0; at <= text.size();) {
        const size_t end = std::min(text.find(',', at), text.size());
        own.push_back(text.substr(at, end - at));
        at = end + 1;
      }
      // A piece of a maker's name ("RICH" of "LOUIS RICH") reads as a word of its own: the
      // last resort.
      for (bool piece : {false, true})
        for (size_t p = 0; p < parts.size(); ++p) {
          const std::string& part = parts[p];
          if (text.find(part) != std::string::npos) continue;
          for (const std::string& run : WordRuns(part, tails[p])) {
            if (text.find(run) != std::string::npos || AddsNoWord(text, run) ||
                SplitsAMaker(part, run) != piece)
              continue;
            Parts with = own;
            with.push_back(run);
            // Parts showing no fact leave, the last first, until the run fits.
            for (size_t i = own.size();
                 makeRoom && i-- > 1 && JoinedParts(with).size() > kDescriptionLength;)
              if (makeRoom == kAny || !showsAFact(with[i])) with.erase(with.begin() + long(i));
            Offer(JoinedParts(with), out);
            Offer(Tightened(JoinedParts(with)), out);
          }
        }
    }
  return out;
}

}  // namespace fl::import
