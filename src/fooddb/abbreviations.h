#pragma once
// The one abbreviation table of the importer, in the style of USDA's own short descriptions:
// phrases ("SEPARABLE LEAN ONLY" -> "LN") before single words ("COOKED" -> "CKD"). Every entry
// is whole words in, whole words out: nothing is ever cut short by length.
#include <span>
#include <string>
#include <string_view>

namespace fl::import {

struct Abbreviation {
  std::string_view full;   // upper case; a phrase is several words with single blanks
  std::string_view brief;  // may be empty: the phrase says nothing a food list needs
};

// Phrases; where several start at the same word, the longest wins ("SEPARABLE LEAN AND FAT"
// over "LEAN AND FAT").
std::span<const Abbreviation> PhraseAbbreviations();

// Single words.
std::span<const Abbreviation> WordAbbreviations();

// Other spellings of words, as the USDA's own short descriptions write them when space is short
// ("BRST" for BREAST, "WO/" for W/O): the food database writes each word one way only, so these
// never appear in it, but a reader (and a user typing a search) takes each for its word.
std::span<const Abbreviation> TightAbbreviations();

// Spellings beside the table's own that stand for the same words, which the importer never
// writes but a search reads as the entry: words the source runs together where the table writes
// a phrase's brief form ("Cheese, cottage, lowfat" beside "Milk, low fat": the descriptions keep
// LOWFAT as written), and the name users give a brief form (FRENCH FRIES for FRIES).
std::span<const Abbreviation> OtherSpellings();

// The part written tighter without spelling a word another way: no blank after W/ ("W/ SALT" ->
// "W/SALT") and none around & ("LN & FAT" -> "LN&FAT"), no STYLE or TYPE after a kind.
std::string Tightened(std::string_view part);

// What a reader sees in a text: its words, each in its one spelling (TightAbbreviations undone)
// and in the singular (POTATOES as POTATO, BERRIES as BERRY), without blanks or punctuation.
// Two texts with the same key read as one food: "CHICK,BRLR,MEAT ONLY,RSTD" and "CHICK,BROILER,
// MEAT ONLY,RSTD"; "HAMBURGER,W/ CONDIMENTS" and "HAMBURGER,W/CONDIMENTS".
std::string LookAlikeKey(std::string_view text);

// The brief form of one upper-case word, or the word itself when the table has none.
std::string_view AbbreviateWord(std::string_view word);

}  // namespace fl::import
