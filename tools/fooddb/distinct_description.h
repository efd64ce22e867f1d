#pragma once
// Descriptions that say what makes a food different from the other foods of its USDA group (the
// foods whose long descriptions share its first part in the same food group: all "Beef, ..." of
// series 13, all "Chicken, ..." of series 05).
//
// The parts of the description (DescriptionParts) are weighed:
//  1. the first part, which names the food, and one part for each fact that tells the food from a
//     sibling (food_facts.h: W/ SALT, FAT-FREE, SPROUTED, COND, LN&FAT, RAW ...) are always kept;
//  2. then the parts that fewer of its siblings have, as they say most about which food it is
//     ("BREAST" before "BROILER", which nearly every chicken has; the cut before the trim);
//     among as rare, the earlier;
//  3. last the detail: makers' names and grades (CHOIC, SEL, PRIME).
// Parts are taken in that order while they fit, and written in their own order:
// "Chicken, broilers or fryers, breast, meat and skin, cooked, roasted" is
// "CHICK,BREAST,MEAT&SKN,RSTD". When the kept parts of step 1 do not fit, the parts are written
// tighter (Tightened: "W/SALT", "LN&FAT", never a word spelt another way) before any of them is
// given up.
//
// The first text is the best; the others each keep one more of the parts the first one left out
// or leave out one it kept, for a food whose best text a sibling already reads.
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fooddb/food_facts.h"

namespace fl::import {

// How many foods of a group have each part (as DescriptionParts writes it), and how many foods
// the group has.
struct PartCounts {
  std::map<std::string, int> foods;
  int size = 0;
};

// True for a part that changes the food's values as a fact does and that every text keeps
// where it fits: NSA, BACON, SNAP, SELF-RISING, FRIES.
bool IsKeptPart(std::string_view part);

// Adds the parts of one food of the group.
void CountParts(PartCounts& group, const std::vector<std::string>& parts);

// The candidate texts, best first; each at most 31 characters, each keeping every one of
// `facts` (those its siblings differ by) that the parts write. Empty when the name and those
// facts cannot be written in 31 characters.
std::vector<std::string> DistinctDescriptions(std::string_view longDescription, int category,
                                              const PartCounts& group,
                                              std::span<const FactKind> facts);

// Texts for a food whose every candidate another food reads already: a candidate with words of
// the description that it leaves out added as a part ("PEANUT BUTTER,W/O SALT,SMOOTH"), the
// whole part first, then shorter runs of its words, the words only the category said included
// ("DANISH PASTRY,CHS,FAST FOODS"), of a meat's cut only its first words ("CHUCK EYE"); the
// candidates' order kept. Where there is
// no room, the candidate's parts that show none of `facts` make room, last ones first
// ("POTATOES,FRENCH FRIED,W/ SALT" -> "POTATOES,W/ SALT,CRINKLE"); with `anyPart`, the last
// resort before a food is left out, any part but the name makes room, a fact's too.
std::vector<std::string> TellingApart(std::string_view longDescription, int category,
                                      std::span<const std::string> candidates,
                                      std::span<const FactKind> facts, bool anyPart = false);

}  // namespace fl::import
