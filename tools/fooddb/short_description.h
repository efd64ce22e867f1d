#pragma once
// Turns USDA's long descriptions ("Beef, chuck, arm pot roast, separable lean only, trimmed to
// 1/8" fat, choice, cooked, braised") into food list lines of at most 31 characters, upper case,
// in the style of USDA's own short descriptions ("CHUCK,ARM POT RST,LN,1/8\" FAT,BRSD"):
//
//  1. upper case; parts (separated by commas or semicolons in the source) joined by commas
//     without blanks;
//  2. phrases first, then single words, through one abbreviation table (short_description.cpp);
//  3. the leading words the category already says are left out (a BEEF food need not start
//     with BEEF), as are parts that repeat an earlier one;
//  4. while still too long: words in parentheses are left out; then parts that say nothing
//     within a category (ALL GRDS ...) and a plain CKD before the way of cooking; then whole
//     parts, keeping the first (it names the food) and as many of the others as fit, those
//     with the last part (raw, or how it was cooked) first, then earlier parts before later
//     ones; then the whole text without its last words; then the same selections without the
//     first part, for sources that begin with a maker's name.
//
// A word is never cut: it is written whole or abbreviated by the table. Step 4 can give several
// texts, best first: the caller gives each food the best one that no more general food of its
// category already reads, so that foods stay apart where 31 characters allow it.
#include <string>
#include <string_view>
#include <vector>

namespace fl::import {

// The candidate short descriptions, best first, each at most 31 characters; one when the
// description fits after step 3 or after leaving out parentheses; empty when nothing fits.
std::vector<std::string> ShortDescriptions(std::string_view longDescription, int category);

}  // namespace fl::import
