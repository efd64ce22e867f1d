#pragma once
// The facts that change a food's values and that its neighbours in the USDA list differ by:
// salted or not, fat-free, reduced calorie or sugar, sprouted, condensed, lean only or lean and
// fat, with or without skin, powder, dry or prepared, raw or cooked. A food's short description
// must show each fact that tells it from a food of its group ("CASHEW NUTS,OIL RSTD" must say W/
// SALT when the unsalted one is beside it).
//
// A fact is found in the source's long description by its phrases ("without salt", "no salt
// added", "unsalted") and in a short description by the ways the abbreviation table writes it
// (W/O SALT, NO SALT, UNSALTED), as whole words between blanks and commas.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fl::import {

enum class FactKind {
  Salted,
  Unsalted,
  FatFree,
  ReducedCalorie,
  ReducedSugar,  // sugar-free, reduced or less sugar
  Sprouted,
  Condensed,
  LeanAndFat,
  LeanOnly,
  WithSkin,
  WithoutSkin,
  Powder,
  Dry,
  Prepared,
  Raw,
  Cooked,
  NotIncluded,  // a meal kit without its meat: "(chicken not included)"
  Meatless,     // "veggie" burgers and sausages, which read as meat without the word
};

// "salted", "fat-free/nonfat" ...: how the report names the kind.
std::string_view FactName(FactKind kind);

// Every kind, in the order of the report: the ones a reader would miss most first.
std::span<const FactKind> FactKinds();

// The place of a kind in FactKinds().
size_t FactIndex(FactKind kind);

// The facts the long description states, in FactKinds() order.
std::vector<FactKind> FactsOf(std::string_view longDescription);

// True when the short description (or one part of it) writes the fact.
bool ShowsFact(std::string_view text, FactKind kind);

// The way the text writes the fact ("DRY" in "MACARONI & CHS DINNER W/ DRY SAU MIX"); empty when
// it does not.
std::string_view WrittenForm(std::string_view text, FactKind kind);

// The group of a food whose members are told apart by their facts: the NDB series and the first
// part of the long description in lower case ("13:beef", "12:nuts").
std::string SiblingGroup(int series, std::string_view longDescription);

// The facts of `own` that some sibling lacks, given the facts of each sibling (own included); a
// prepared food is told apart only from a dry or powdered one, raw only from cooked (and the
// other way round). Meatless tells a food apart always: its siblings are the meats of other
// groups ("VEGGIE SAUSAGE PATTIES" is not "SAUSAGE PATTIES").
std::vector<FactKind> DistinguishingFacts(const std::vector<FactKind>& own,
                                          std::span<const std::vector<FactKind>> siblings);

}  // namespace fl::import
