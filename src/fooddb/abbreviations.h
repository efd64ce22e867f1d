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

// The tighter forms, used only where a description would otherwise lose a fact that tells its
// food apart ("SPROUTED" -> "SPRTD", "BREAST" -> "BRST"), as the USDA's own short descriptions
// write them when space is short.
std::span<const Abbreviation> TightAbbreviations();

// The part written as tightly as the USDA writes it: the tighter words, no blank after W/ ("W/
// SALT" -> "W/SALT", "W/O SKN" -> "WO/SKN") and none around & ("LN & FAT" -> "LN&FAT").
std::string Tightened(std::string_view part);

// The brief form of one upper-case word, or the word itself when the table has none.
std::string_view AbbreviateWord(std::string_view word);

}  // namespace fl::import
