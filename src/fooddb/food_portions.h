#pragma once
// FLPORTN.DAT: the USDA's household portions of the shipped foods ("1 medium" banana is 118 g),
// kept by the importer beside FLFOOD.DAT. A text file, one portion a line, LF-ended, fields
// separated by a tab, the name last (it may hold commas and quotes):
//
//   record<TAB>amount<TAB>grams<TAB>name
//   294	1	118	medium (7" to 7-7/8" long)
//   294	1	150	cup, sliced
//
// record is the FLFOOD.DAT record of the food; amount is how many of the named portion weigh
// `grams` grams (0.5 "cup slices" = 90 g). Lines are in record order. The user's own foods have
// none. A missing file means no portions; a line that does not read as above is skipped.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fl {

inline constexpr char kPortionFileName[] = "FLPORTN.DAT";

struct FoodPortion {
  long record = 0;
  float amount = 0;  // of the named portion
  float grams = 0;   // that amount weighs
  std::string name;  // as the USDA writes it: "medium (7\" to 7-7/8\" long)", "cup, chopped"
  bool operator==(const FoodPortion&) const = default;
};

// The file's line for a portion, and the file's lines read back (the portions of one record when
// `record` is not 0).
std::string PortionLine(const FoodPortion& portion);
std::vector<FoodPortion> ParsePortions(std::string_view text, long record = 0);

// The portion whose name begins with the words given ("medium", "large", "slice"), in any letter
// case and word by word; nullopt when none does.
std::optional<FoodPortion> FindPortion(const std::vector<FoodPortion>& portions,
                                       std::string_view words);

}  // namespace fl
