#pragma once
// Finding a food by the words of its description: the find line of the category menu and food
// list, and the command line's find, show and meal all go through FindFoods.
//
// Matching. Case does not matter. A description is cut into words at blanks, commas, hyphens,
// parentheses and "&" (which is a word of its own); "W/SALT" is the two words "W/" and "SALT",
// "WO/SKN" is "WO/" and "SKN". Each typed word must match a word of the description by its
// beginning ("BAN" matches "BANANAS"), or through the food database's own abbreviation table,
// both ways: a typed full word (or the first three letters or more of one) matches its brief form
// ("WHOLE" and "WHO" match "WHL"), a typed brief form matches the full word ("CHS" matches
// "CHEESE"). A typed phrase of the table ("READY TO EAT", "LOW FAT") matches its brief form
// ("RTE", "LOFAT"). A typed plural matches the singular word ("POTATOES" matches "POTATO",
// "CHERRIES" matches "CHERRY"); the singular matches the plural by its beginning anyway. The
// table's other spellings are read the same way: the source's run-together LOWFAT as LOW FAT and
// LOFAT, FRENCH FRIES as the FRIES the descriptions write. Where typed words are a phrase of the
// table, a description holding the words as typed is matched by them first.
//
// Ranking, best first, so that the plain everyday food comes before the dishes that carry its
// name and the kinds nobody means unless they say so. The food's name is its first part (up to
// the first comma), or the second part when the first is a class name left unmatched: a first
// part that 8 or more foods of the category share ("ALCOHOLIC BEV,BEER", "CHS,CHEDDAR"). Each
// rule breaks the ties of the one before:
//   1. no word saying the food is a stand-in (IMITN, MEATLESS, SUB ..) or no food as eaten
//      (CALCULATOR, a reckoning aid) that the user did not type;
//   2. the name's first word matched whole (or as its plural), then by its beginning, then not
//      at all: "EGG" puts EGG,WHL before EGGNOG, "BEER" puts BEER before BEERWURST;
//   3. fewest words of the name left unmatched;
//   4. the name is the first part, not one after a class name ("PEANUT BUTTER,SMOOTH" before
//      "COOKIES,PEANUT BUTTER");
//   5. not a food of the categories that hold other foods as ingredients (lunch meats, casseroles
//      and fast food, baby food);
//   6. most typed words matched in a row from the name on ("SPAGHETTI,CKD" before
//      "SPAGHETTI,SPINACH,CKD"); a word said again in the description neither lengthens nor ends
//      the run ("BEEF,GRND BEEF SOUP" is a run of two for "ground beef");
//   7. fewest typed words matched only by the beginning of a longer word;
//   8. fewest words left unmatched; words of the plain state (RAW, FRSH, REG, PLAIN, NFS, WHL, ALL,
//      COMM, VARIETIES) do not count, a hyphened word counts once ("LONG-GRAIN"), and so does a
//      share with what it is a share of ("80% LN", "3.25% MILKFAT");
//   9. most words of the plain state;
//  10. the shorter description;
//  11. the lower record number.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fooddb/food_index.h"

namespace fl {

// Words beyond this many can only be a mistake: a description has at most 16 words.
inline constexpr size_t kMaxQueryWords = 16;

class FoodQuery {
 public:
  // A word the user may type, with every form it matches.
  struct Alternative {
    std::string text;   // upper case
    bool whole = false;  // must equal a description word; else matches its beginning
  };
  using Slot = std::vector<Alternative>;  // one typed word: any alternative matches
  using Option = std::vector<Slot>;       // every slot must match
  using Term = std::vector<Option>;       // one of the options must match

  // The typed words, or a message saying why they cannot be searched for: no word with a letter
  // or digit, more than kMaxQueryWords words, or a byte beyond ASCII.
  static FoodQuery Parse(std::string_view typed);

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  // The words as they will be shown back ("NO FOOD MATCHES: WHOLE MILK"): upper case, single blanks.
  const std::string& words() const { return words_; }
  const std::vector<Term>& terms() const { return terms_; }

 private:
  std::vector<Term> terms_;
  std::string words_;
  std::string error_;
};

// How well one description matches; lower is better, compared member by member in the order of
// the rules above (counts that are better when higher are kept negative).
struct MatchRank {
  int standIn = 0;
  int head = 0;  // 0 whole, 1 by its beginning, 2 not matched
  int headExtra = 0;
  int classNamed = 0;  // 1 when the name follows a class name
  int ingredientCategory = 0;
  int leading = 0;  // minus the words matched in a row
  int prefixOnly = 0;
  int extraWords = 0;
  int plainWords = 0;  // minus the words of the plain state
  int length = 0;
  auto operator<=>(const MatchRank&) const = default;
};

// What the ranking needs to know of a food beyond its description.
struct FoodContext {
  int category = 1;        // 1..22
  bool classHead = false;  // its first part is a class name (see above)
};

// Whether every term matches the description (31 characters, trailing blanks ignored), and how
// well.
bool MatchDescription(const FoodQuery& query, std::string_view description,
                      const FoodContext& food, MatchRank& rank);

struct FoodMatch {
  long record = 0;  // FLFOOD.DAT record number
  int category = 0;
  MatchRank rank;
  bool operator<(const FoodMatch& o) const {
    return rank != o.rank ? rank < o.rank : record < o.record;
  }
};

// Every food of the database that matches, best first. `foodFile` holds FLFOOD.DAT's bytes (the
// user's own foods included, in category 22); records beyond the category bounds are not searched.
std::vector<FoodMatch> FindFoods(const FoodQuery& query, std::string_view foodFile,
                                 const CategoryBounds& bounds);

}  // namespace fl
