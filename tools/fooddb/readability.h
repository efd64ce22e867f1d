#pragma once
// What makes a short description readable in a food list (the rules are in short_description.h):
// the word tables they use, and the tests on one text. Words are the text's blank- or
// comma-separated pieces, written as the descriptions write them (after the abbreviation table).
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fl::import {

// Makers, restaurants and product lines that name no food by themselves ("KELLOGG'S",
// "MCDONALD'S", "CAMPBELL'S CHUNKY"), each as the descriptions write it.
std::span<const std::string_view> MakerNames();

// The text without connector words and dangling signs at its end ("TOMATO &" -> "TOMATO",
// "HEART SMART-" -> "HEART SMART").
std::string WithoutDanglingEnd(std::string text);

// True when the text's last word leaves a phrase open ("W/", "&", "IN", "-" ...).
bool EndsOnConnector(std::string_view text);

// True when every word of the text belongs to a maker name.
bool OnlyMakerNames(std::string_view text);

// False when the text says nothing about the food: only maker names, states and qualifiers (FRZ,
// RAW, CHOC ...) and connectors; or when it begins or ends on a connector.
bool NamesTheFood(std::string_view text);

// True when a part tells how the food was made, kept or cooked (RAW, CKD,BRSD, W/O SALT, FRZ):
// such a last part is worth keeping before earlier ones.
bool IsState(std::string_view part);

// The part cut to at most `room` characters at a natural boundary, so that no fragment is left;
// the first of these that fits and names a food (or tells a state, when the part did: "PREP FROM
// RECIPE" -> "PREP"), each as long as fits:
//  - without what follows a boundary connector, W/, IN, FROM ... ("MACARONI & CHS DINNER W/ DRY
//    SAU MIX" -> "MACARONI & CHS DINNER");
//  - its last words, where an English name puts the food ("EGGO LOWFAT BLUEBERRY NUTRI-GRAIN
//    WAFFLES" -> "BLUEBERRY NUTRI-GRAIN WAFFLES"), starting neither inside a maker's name, nor
//    between two of `names` (the words the source writes in capitals, a product's name:
//    "BREAKSTONE'S FREE") unless the part is nothing else, nor after a connector ("SUGAR WAFERS
//    W/ CRM FILLING" is not "FILLING"), nor right after a number ("PER 8 OZ"), nor on an amount
//    ("HIGHER FAT" is not "FAT") or on a word going with the one before ("MEXICAN STYLE"); never
//    one word, which is only the kind of thing ("THIN CRUST" is not "CRUST"); not in a list
//    joined by & or OR, whose first items it would lose ("W/ BEANS & CHILI PEPPERS" is not
//    "W/ PEPPERS");
//  - before an & or OR that joins it ("SPAGHETTI & TOMATO & MEAT" -> "SPAGHETTI & TOMATO");
//  - the product's name it begins with (of `names`) and its last words ("FRSTD MINI-WHEATS TOUCH
//    OF FRUIT IN THE MIDDLE MXD BERRY" -> "FRSTD MINI-WHEATS MXD BERRY").
// Empty when none does. A meat's cut is never cut to its last words (`tail` Never): its first
// words name where on the animal it comes from ("CHUCK EYE STK" is no "EYE STK", which reads as
// the rib eye; "MOCK TENDER STK" no "TENDER STK").
enum class TailCut { Allowed, Never };
std::string ShortenedPart(std::string_view part, size_t room,
                          std::span<const std::string> names = {}, TailCut tail = TailCut::Allowed);

// True for a food of the meats' categories (BEEF, PORK, LAMB, VEAL & GAME) whose parts name cuts:
// one not beginning with a brand in capitals ("HORMEL ALWAYS TENDER, Center Cut Chops").
bool NamesCuts(int category, std::string_view longDescription);

// The makers' names that none of the texts writes as words: a misspelt entry of the list, which
// would never match. The importer reports them.
std::vector<std::string_view> MakersNeverWritten(std::span<const std::string> texts);

// True when a part says which food of its kind it is ("CHICK NOODLE", "MASHED"): no state, not
// only a maker's name. Such a part right after the first is kept by every selection.
bool NamesAVariety(std::string_view part);

// True when a part names a variety by its flavour ("CHOC CHIP"): it begins on a qualifier, so it
// reads as a state (IsState), yet it says which food of its kind this is.
bool NamesAFlavour(std::string_view part);

// True when the run, words of the part, begins or ends inside a maker's name ("RICH" of "LOUIS
// RICH").
bool SplitsAMaker(std::string_view part, std::string_view run);

// True when the two words name one thing ("PEANUT BUTTER"): no text keeps the second alone.
bool Compound(std::string_view first, std::string_view second);

// True when the text holds the words as whole words, between blanks, commas and its ends:
// "COOKIES,CHOC CHIP,REG" holds "CHOC CHIP", "CHOCOLATE-COATED" holds no "CHOC".
bool HoldsWords(std::string_view text, std::string_view words);

// True when a part begins on & or OR, or is a single letter: it goes on from the part before it
// ("SAU,W/ ONIONS,& CELERY", "W/ VIT A,C,& E") and is kept only with that one.
bool ContinuesPrevious(std::string_view part);

// The part without a maker name at its start ("MCDONALD'S BACON RANCH SALAD" -> "BACON RANCH
// SALAD"); the part itself when it does not begin with one, empty when it is only a maker.
std::string WithoutLeadingMaker(std::string_view part);

}  // namespace fl::import
