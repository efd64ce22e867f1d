#pragma once
// Turns USDA's long descriptions ("Beef, chuck, arm pot roast, separable lean only, trimmed to
// 1/8" fat, choice, cooked, braised") into food list lines of at most 31 characters, upper case,
// in the style of USDA's own short descriptions ("CHUCK,ARM POT RST,LN,1/8\" FAT,BRSD"):
//
//  1. upper case; parts (separated by commas or semicolons in the source) joined by commas
//     without blanks;
//  2. phrases first, then single words, through one abbreviation table (short_description.cpp);
//  3. the leading words the category already says are left out (a BEEF food need not start
//     with BEEF) unless what is left would not name the food ("CEREALS RTE,FAMILIA"), as are
//     parts that repeat an earlier one or that the next part begins with;
//  4. while still too long: words in parentheses become a part of their own after the part they
//     stand in, a list's items joined by & ("WIENERS (PORK, TURKEY)" -> "WIENERS,PORK & TURKEY"),
//     an aside that goes first; then
//     parts that say nothing within a category (ALL GRDS ...) and a plain CKD before the way of
//     cooking; then whole parts, keeping the first (it names the food) with at least one other
//     that is more than a maker's name and, after a first part that is one word besides a maker's
//     name (the kind of food: SOUP, POTATOES, "CAMPBELL'S CHUNKY SOUPS") or none, the next part
//     when it says which one ("SOUP,CND" would not say which soup, "OSCAR MAYER,SLICED" which
//     meat); a part that goes on with & or OR only after the one it goes on from; most parts first;
//     among as many, those with the last part first when it tells a state (raw, how it was cooked,
//     W/O SALT), else earlier parts before later ones and before trailing asides ("FROM KIDS'
//     MENU");
//  5. the same selections with the makers' names left out (readability.cpp lists them): parts
//     that are only a maker's name, and a maker's name at the start of a part;
//  6. the first parts that fit whole and as much of the next as fits at a natural boundary
//     (readability.h, ShortenedPart: "MACARONI & CHS DINNER W/ DRY SAU MIX" -> "MACARONI & CHS
//     DINNER"), without the makers' names, then with them; never a word-by-word cut that leaves
//     a fragment;
//  7. the selections of steps 4 and 5 again, each with one of its parts cut at a natural
//     boundary to fit ("SNACKS,CHIPS,BARBECUE-FLAVOR");
//  8. the first part alone when, without a maker's name, it is more than one word (one word
//     there is the kind of food, CAKE or SOUP, which would read as the plain food) and the second
//     part does not say which one it is;
//  9. last, the selections of step 6 with the first part cut too ("V8 SPLASH JUC DRINKS,BERRY
//     BLEND" -> "JUC DRINKS,BERRY BLEND").
// The first part, which names the food, is never cut to the first items of its list ("MACARONI &
// CHS DINNER" is not "MACARONI").
//
// Every text is readable on its own: connectors and open signs at its end are left out
// ("TOMATO &" -> "TOMATO", "HEART SMART-" -> "HEART SMART"), and a text that begins on a
// connector or holds only makers' names, states and qualifiers (FRZ, RAW, CHOC) is no
// candidate. A word is never cut: it is written whole or abbreviated by the table. Steps 4 to 9
// can give several texts, best first: the caller gives each food the best one that no more
// general food of its category already reads, so that foods stay apart where 31 characters
// allow it; a food left without one is dropped.
#include <string>
#include <string_view>
#include <vector>

namespace fl::import {

// The candidate short descriptions, best first, each at most 31 characters; one when the
// description fits after step 3 or after leaving out parentheses; empty when nothing fits.
std::vector<std::string> ShortDescriptions(std::string_view longDescription, int category);

// The parts of the description after steps 1 to 3, with the words in brackets as parts of their
// own, without the parts that say nothing within a category (ALL GRDS) and a CKD before the way of
// cooking: what the choice of a distinct description (distinct_description.h) weighs.
std::vector<std::string> DescriptionParts(std::string_view longDescription, int category);

// The words the source writes in capitals, makers' and products' names, as abbreviated
// ("KELLOGG's FROSTED MINI-WHEATS Bite Size" -> FRSTD, MINI-WHEATS).
std::vector<std::string> NamesInCapitals(std::string_view longDescription);

// The parts without makers' names (step 5), an amount they would begin on moved after the name.
std::vector<std::string> WithoutMakerParts(const std::vector<std::string>& parts);

// The parts joined by commas.
std::string JoinedParts(const std::vector<std::string>& parts);

// True when a text may be a description: at most 31 characters, beginning with a letter (which
// the food list's letter keys reach), naming the food, leaving no phrase open at its end and no
// comparison without one of its sides ("THAN CHOC", "GREATER").
bool Acceptable(const std::string& text);

// The description after steps 1 to 3, parts joined by commas, whatever its length: the words as
// the descriptions write them, which the makers' names are checked against.
std::string AbbreviatedDescription(std::string_view longDescription, int category);

}  // namespace fl::import
