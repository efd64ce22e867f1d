#include "fooddb/abbreviations.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace fl::import {
namespace {

constexpr Abbreviation kPhrases[] = {
    {"(INCLUDES FOODS FOR USDA'S FOOD DISTRIBUTION PROGRAM)", ""},
    {"CAMPBELL SOUP COMPANY", ""},  // the maker; its product lines name themselves
    // A label's name whose words read as facts: RED as reduced, WHT as the white variety.
    {"CAMPBELL'S RED AND WHITE -", ""},
    {"CAMPBELL'S RED AND WHITE", ""},
    {"LEG (HAM)", "LEG"},                        // fresh: HAM says cured
    {"HAM -- WATER ADDED", "HAM W/ H2O ADDED"},  // no dash for a cut to begin on
    {"HEALTHY REQUEST", "HEALTHY"},              // a label of less sodium: short, after the name
    // The sweetener is what tells these foods from the sugared ones.
    {"SWEETENED WITH LOW CALORIE SWEETENER", "LOW CAL"},
    {"SWEETENED WITH LOW-CALORIE SWEETENER", "LOW CAL"},
    {"SWEETENED WITH SODIUM SACCHARIN", "LOW CAL"},
    {"LOW CALORIE SWEETENER", "LOW CAL SWTNR"},
    {"LOW-CALORIE SWEETENER", "LOW CAL SWTNR"},
    {"LOW-CALORIE", "LOW CAL"},
    // Ground beef as its label says it, "80% LN" (of "80% lean meat / 20% fat").
    {"LEAN MEAT / 5% FAT", "LN"},
    {"LEAN MEAT / 10% FAT", "LN"},
    {"LEAN MEAT / 15% FAT", "LN"},
    {"LEAN MEAT / 20% FAT", "LN"},
    {"LEAN MEAT / 25% FAT", "LN"},
    {"LEAN MEAT / 30% FAT", "LN"},
    {"LEAN / 4% FAT", "LN"},
    {"LEAN / 16% FAT", "LN"},
    {"LEAN / 28% FAT", "LN"},
    // Frozen french fries: as bought or heated in the oven.
    {"FRENCH FRIED", "FRIES"},
    {"OVEN-HEATED", "HTD"},
    {"OVEN HEATED", "HTD"},
    {"HEATED IN OVEN", "HTD"},
    // Roasted is roasted in the oven.
    {"OVEN ROASTED", "RSTD"},
    {"OVEN-ROASTED", "RSTD"},
    // Made for a special diet (sweetened without sugar), a fact of its own; not DIET, which reads
    // as reduced calorie.
    {"SPECIAL DIETARY", "DIETARY"},
    // A chain's pizza is told apart by its topping and its crust.
    {"PIZZA CHAIN", "PIZZA"},
    {"CHEESE TOPPING", "CHS"},
    {"PEPPERONI TOPPING", "PEPPERONI"},
    {"SAUSAGE TOPPING", "SAUSAGE"},
    {"MEAT AND VEGETABLE TOPPING", "MEAT & VEG"},
    {"PEANUT BUTTER FILLING", "PEANUT BUTTER"},  // a sandwich cracker's, as a pizza's topping
    {"VARIETY MEATS AND BY-PRODUCTS", "VAR MEATS"},
    {"SEPARABLE LEAN AND FAT", "LN&FAT"},
    {"NOT FURTHER SPECIFIED", "NFS"},
    {"SOLIDS AND LIQUIDS", "SOL&LIQUIDS"},
    {"SEPARABLE LEAN ONLY", "LN"},
    {"BROILERS OR FRYERS", "BROILER"},
    {"CHICKEN NOT INCLUDED", "W/O CHICK"},
    {"PORK CHOP NOT INCLUDED", "W/O PORK CHOP"},
    // What a food is made with is what it is with: "PASTA,HOMEMADE,W/ EGG".
    {"MADE WITHOUT", "W/O"},
    {"MADE WITH", "W/"},
    {"WITHOUT ADDED SALT", "W/O SALT"},
    {"WITHOUT SALT ADDED", "W/O SALT"},
    {"WITH NO ADDED SALT", "W/O SALT"},
    {"SALT NOT ADDED IN PROCESSING", "W/O SALT"},
    {"SALT ADDED IN PROCESSING", "W/ SALT"},
    {"WITH SALT ADDED", "W/ SALT"},
    {"WITH ADDED SALT", "W/ SALT"},
    {"MEAT AND SKIN AND GIBLETS AND NECK", "WHL BIRD"},  // as it is sold
    {"MEAT AND SKIN AND", "MEAT&SKN&"},
    {"READY-TO-SERVE", "RTS"},
    {"READY-TO-DRINK", "RTD"},
    {"READY-TO-FEED", "RTF"},
    {"READY-TO-HEAT", "RTH"},
    {"READY-TO-BAKE", "RTB"},
    {"READY-TO-COOK", "RTC"},
    {"READY-TO-EAT", "RTE"},
    {"SEPARABLE FAT", "FAT"},
    {"MEAT AND SKIN", "MEAT&SKN"},
    {"NO SALT ADDED", "NO SALT"},
    {"NO SUGAR ADDED", "NSA"},           // as USDA writes it; "NO" alone would read as nothing
    {"FLAVORS OTHER THAN", "FLAV NOT"},  // as "NOT CHOC": no cut leaves "THAN CHOC"
    {"OTHER THAN ALL BUTTER", "NOT ALL BUTTER"},
    {"GREATER THAN", "OVER"},
    {"ASCORBIC ACID", "VIT C"},
    {"MIXED SPECIES", "MXD SP"},
    {"LEAN AND FAT", "LN&FAT"},
    {"WITHOUT SALT", "W/O SALT"},
    {"FROM CONCENTRATE", "FROM CONC"},
    {"REDUCED SODIUM", "RED NA"},
    {"REDUCED FAT", "RED FAT"},
    {"LOW SODIUM", "LO NA"},
    {"TRIMMED TO", ""},
    {"ALL GRADES", "ALL GRDS"},
    {"LEAN ONLY", "LN"},
    {"WITH SALT", "W/ SALT"},
    {"FAT FREE", "FAT-FREE"},
    {"SUGAR FREE", "SUGAR-FREE"},
    {"LOW FAT", "LOFAT"},
};

constexpr Abbreviation kWords[] = {
    {"ADDED", "ADDED"},
    {"ALASKA", "AK"},
    {"ALCOHOLIC", "ALCOHOLIC"},
    {"AMERICAN", "AMERICAN"},
    {"AND", "&"},
    {"APPROXIMATELY", "APPROX"},
    {"ARTIFICIAL", "ART"},
    {"ARTIFICIALLY", "ART"},
    {"ASPARTAME", "ASPRT"},
    {"BABYFOOD", "BABYFD"},
    {"BAKED", "BKD"},
    {"BEVERAGE", "BEV"},
    {"BEVERAGES", "BEV"},
    {"BONELESS", "BNLESS"},
    {"BOILED", "BLD"},
    {"BOTTLED", "BTLD"},
    {"BOTTOM", "BTTM"},
    {"BRAISED", "BRSD"},
    {"BREADED", "BREADED"},
    {"BREAKFAST", "BRKFST"},
    {"BROILED", "BRLD"},
    {"BROWN", "BRN"},
    {"CALORIE", "CAL"},
    {"CALORIES", "CAL"},
    {"CANNED", "CND"},
    {"CENTER", "CNTR"},
    {"CHEESE", "CHS"},
    {"CHICKEN", "CHICK"},
    {"CHOCOLATE", "CHOC"},
    {"CHOICE", "CHOIC"},
    {"CHOPPED", "CHOPD"},
    {"COMMERCIAL", "COMM"},
    {"COMMERCIALLY", "COMMLY"},
    {"COMPOSITE", "COMP"},
    {"CONCENTRATE", "CONC"},
    {"CONCENTRATED", "CONC"},
    {"CONDENSED", "COND"},
    {"CONTAINING", "CONTG"},
    {"COUNTRY-STYLE", "CNTRY-STYLE"},
    {"COOKED", "CKD"},
    {"CREAM", "CRM"},
    {"DECAFFEINATED", "DECAF"},
    {"DEHYDRATED", "DEHYD"},
    {"DILUTED", "DIL"},
    {"DRAINED", "DRND"},
    {"DRESSING", "DRSNG"},
    {"DRINK", "DRK"},
    {"DRUMSTICK", "DRUMSTK"},
    {"EDIBLE-PODDED", "EDIBLE POD"},  // snow and snap peas, which PEAS alone would not say
    {"ENRICHED", "ENR"},
    {"EVAPORATED", "EVAP"},
    {"EXCEPT", "EXC"},
    {"EXTRA", "XTRA"},
    {"FLAVOR", "FLAV"},
    {"FLAVORED", "FLAV"},
    {"FLAVORS", "FLAV"},
    {"FLOUR", "FLR"},
    {"FORMULA", "FORMULA"},
    {"FORTIFIED", "FORT"},
    {"FRESH", "FRSH"},
    {"FROSTED", "FRSTD"},
    {"FROZEN", "FRZ"},
    {"GRADE", "GRD"},
    {"GREEN", "GRN"},
    {"GRILLED", "GRLD"},
    {"GROUND", "GRND"},
    {"HEATED", "HTD"},
    {"HEAVY", "HVY"},
    {"HIGH", "HI"},
    {"HOME-PREPARED", "HOME-PREP"},
    {"HYDROGENATED", "HYDR"},
    {"IMITATION", "IMITN"},
    {"IMMATURE", "IMMAT"},
    {"INCLUDE", "INCL"},
    {"INCLUDES", "INCL"},
    {"INCLUDING", "INCL"},
    {"INDUSTRIAL", "INDUS"},
    {"INFANT", "INF"},
    {"INSTANT", "INST"},
    {"IRON", "FE"},
    {"JUICE", "JUC"},
    {"JUNIOR", "JR"},
    {"KERNELS", "KRNLS"},
    {"LARGE", "LRG"},
    {"LEAN", "LN"},
    {"LIGHT", "LT"},
    {"LIQUID", "LIQ"},
    {"LIQUIDS", "LIQ"},
    {"MANUFACTURED", "MFD"},
    {"MARGARINE", "MARGARINE"},
    {"MATURE", "MATURE"},
    {"MAYONNAISE", "MAYO"},
    {"MEDIUM", "MED"},
    {"MICROWAVED", "MICROWAVED"},
    {"MINERALS", "MINERALS"},
    {"MIXED", "MXD"},
    {"MIXTURE", "MIX"},
    {"NATURAL", "NAT"},
    {"NONFAT", "NONFAT"},
    {"ORIGINAL", "ORIG"},
    {"OUNCE", "OZ"},
    {"PACK", "PK"},
    {"PACKAGE", "PKG"},
    {"PACKAGED", "PKGD"},
    {"PACKED", "PK"},
    {"PARTIALLY", "PART"},
    {"PASTEURIZED", "PAST"},
    {"POWDER", "PDR"},
    {"POWDERED", "PDR"},
    {"PREPARED", "PREP"},
    {"PREPACKAGED", "PREPKGD"},
    {"PREPARED-FROM-RECIPE", "PREP FROM RECIPE"},
    {"PREPARED-BY-RECIPE", "PREP FROM RECIPE"},
    {"PRESWEETENED", "PRESWTND"},
    {"PROCESS", "PROC"},
    {"PROCESSED", "PROC"},
    {"PRODUCT", "PROD"},
    {"PRODUCTS", "PRODS"},
    {"RECONSTITUTED", "RECON"},
    {"REDUCED", "RED"},
    {"REFRIGERATED", "REFR"},
    {"REGULAR", "REG"},
    {"RESTAURANT", "REST"},
    {"RETAIL", "RTL"},
    {"ROAST", "RST"},
    {"ROASTED", "RSTD"},
    {"ROASTING", "RSTNG"},
    {"ROUND", "RND"},
    {"SALTED", "SALTED"},
    {"SANDWICH", "SNDWCH"},
    {"SAUCE", "SAU"},
    {"SELECT", "SEL"},
    {"SEPARABLE", "SEP"},
    {"SHOULDER", "SHLDR"},
    {"SIMMERED", "SIMMRD"},
    {"SKIN", "SKN"},
    {"SMALL", "SML"},
    {"SODIUM", "NA"},
    {"SOLIDS", "SOL"},
    {"SPECIES", "SP"},
    {"STEAK", "STK"},
    {"STEAMED", "STMD"},
    {"STEWED", "STWD"},
    {"STRAINED", "STR"},
    {"SUBSTITUTE", "SUB"},
    {"SWEETENED", "SWTND"},
    {"SWEETENER", "SWTNR"},
    {"TENDERLOIN", "TNDRLN"},
    {"TODDLER", "TODD"},
    {"TOASTED", "TSTD"},
    {"TRADITIONAL", "TRAD"},
    {"TRIMMED", "TRMD"},
    {"UNCOOKED", "UNCKD"},
    {"UNDILUTED", "UNDIL"},
    {"UNENRICHED", "UNENR"},
    {"UNHEATED", "UNHTD"},
    {"UNPREPARED", "UNPREP"},
    {"UNSWEETENED", "UNSWTND"},
    {"VARIETY", "VAR"},
    {"VEGETABLE", "VEG"},
    {"VEGETABLES", "VEG"},
    {"VITAMIN", "VIT"},
    {"VITAMINS", "VIT"},
    {"WATER", "H2O"},
    {"WHITE", "WHT"},
    {"WHOLE", "WHL"},
    {"WHOLE-WHEAT", "WHL-WHEAT"},
    {"WITH", "W/"},
    {"WITHOUT", "W/O"},
    {"YELLOW", "YEL"},
};

// Other spellings of words the tables above leave whole: never written, read as the word.
constexpr Abbreviation kTight[] = {
    {"SPROUTED", "SPRTD"}, {"SEEDS", "SDS"},     {"BREAST", "BRST"}, {"BROILER", "BRLR"},
    {"PEANUT", "PNUT"},    {"PEANUTS", "PNUTS"}, {"SPREAD", "SPRD"}, {"CARBONATED", "CARB"},
    {"CINNAMON", "CINN"},  {"W/O", "WO/"},
};

// Read as the entry they stand beside; never written by the importer.
constexpr Abbreviation kOther[] = {
    {"LOW FAT", "LOWFAT"},
    {"LOFAT", "LOWFAT"},
    {"FRENCH FRIES", "FRIES"},  // the frozen ones, written FRIES for "french fried"
};

}  // namespace

std::span<const Abbreviation> OtherSpellings() {
  return kOther;
}

std::span<const Abbreviation> TightAbbreviations() {
  return kTight;
}

std::string Tightened(std::string_view part) {
  std::string out(part);
  auto replaceAll = [&](std::string_view from, std::string_view to) {
    for (size_t at = out.find(from); at != std::string::npos; at = out.find(from, at + to.size()))
      out.replace(at, from.size(), to);
  };
  // "SMOOTH STYLE" is "SMOOTH": the suffix only says the word before it is a kind.
  for (std::string_view suffix : {" STYLE", " TYPE", " BRAND"})
    if (out.ends_with(suffix) && out.find(' ') < out.size() - suffix.size())
      out.erase(out.size() - suffix.size());
  replaceAll("W/ ", "W/");
  replaceAll(" & ", "&");
  return out;
}

namespace {

// The word in its one spelling and in the singular.
std::string ReadAs(std::string word) {
  auto it = std::find_if(std::begin(kTight), std::end(kTight),
                         [&](const Abbreviation& a) { return a.brief == word; });
  if (it != std::end(kTight)) word = it->full;
  auto drop = [&](std::string_view end, std::string_view with) {
    if (word.size() > end.size() + 2 && word.ends_with(end)) {
      word.erase(word.size() - end.size());
      word += with;
      return true;
    }
    return false;
  };
  if (!drop("IES", "Y") && !drop("OES", "O") && !word.ends_with("SS")) drop("S", "");
  return word;
}

}  // namespace

std::string LookAlikeKey(std::string_view text) {
  // "WO/SALT" is "W/O SALT"; a sign ends a word ("W/SALT" is "W/ SALT"), an apostrophe does not
  // (MCDONALD'S is MCDONALDS).
  std::string spaced;
  for (size_t at = 0; at < text.size(); ++at) {
    if (text.substr(at).starts_with("WO/")) {
      spaced += "W/O ";
      at += 2;
    } else if (text[at] != '\'') {
      spaced += text[at];
      if (!std::isalnum(uint8_t(text[at]))) spaced += ' ';
    }
  }
  std::string key, word;
  for (char ch : spaced + ' ') {
    if (std::isalnum(uint8_t(ch))) {
      word += ch;
    } else if (!word.empty()) {
      key += ReadAs(word);
      word.clear();
    }
  }
  return key;
}

std::span<const Abbreviation> PhraseAbbreviations() {
  return kPhrases;
}
std::span<const Abbreviation> WordAbbreviations() {
  return kWords;
}

std::string_view AbbreviateWord(std::string_view word) {
  auto it = std::find_if(std::begin(kWords), std::end(kWords),
                         [word](const Abbreviation& a) { return a.full == word; });
  return it != std::end(kWords) ? it->brief : word;
}

}  // namespace fl::import
