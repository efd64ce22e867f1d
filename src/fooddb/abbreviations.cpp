#include "fooddb/abbreviations.h"

#include <algorithm>
#include <array>
#include <string>

namespace fl::import {
namespace {

constexpr Abbreviation kPhrases[] = {
    {"(INCLUDES FOODS FOR USDA'S FOOD DISTRIBUTION PROGRAM)", ""},
    {"CAMPBELL SOUP COMPANY", ""},  // the maker; its product lines name themselves
    {"VARIETY MEATS AND BY-PRODUCTS", "VAR MEATS"},
    {"SEPARABLE LEAN AND FAT", "LN&FAT"},
    {"NOT FURTHER SPECIFIED", "NFS"},
    {"SOLIDS AND LIQUIDS", "SOL&LIQUIDS"},
    {"SEPARABLE LEAN ONLY", "LN"},
    {"BROILERS OR FRYERS", "BROILER"},
    {"CHICKEN NOT INCLUDED", "W/O CHICK"},
    {"PORK CHOP NOT INCLUDED", "W/O PORK CHOP"},
    {"WITHOUT ADDED SALT", "W/O SALT"},
    {"WITHOUT SALT ADDED", "W/O SALT"},
    {"WITH NO ADDED SALT", "W/O SALT"},
    {"SALT NOT ADDED IN PROCESSING", "W/O SALT"},
    {"SALT ADDED IN PROCESSING", "W/ SALT"},
    {"WITH SALT ADDED", "W/ SALT"},
    {"WITH ADDED SALT", "W/ SALT"},
    {"MEAT AND SKIN AND GIBLETS AND NECK", "MEAT&SKN&GIBLETS&NECK"},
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
    {"WITH", "W/"},
    {"WITHOUT", "W/O"},
    {"YELLOW", "YEL"},
};

// Words the first table leaves whole, written tighter only to keep a fact.
constexpr Abbreviation kTight[] = {
    {"SPROUTED", "SPRTD"}, {"SEEDS", "SDS"},       {"BREAST", "BRST"},
    {"BROILER", "BRLR"},   {"PEANUT", "PNUT"},     {"PEANUTS", "PNUTS"},
    {"SPREAD", "SPRD"},    {"CARBONATED", "CARB"}, {"CINNAMON", "CINN"},
};

}  // namespace

std::span<const Abbreviation> TightAbbreviations() {
  return kTight;
}

std::string Tightened(std::string_view part) {
  std::string out;
  for (size_t i = 0; i < part.size();) {
    size_t end = std::min(part.find(' ', i), part.size());
    std::string_view word = part.substr(i, end - i);
    auto it = std::find_if(std::begin(kTight), std::end(kTight),
                           [word](const Abbreviation& a) { return a.full == word; });
    out += it != std::end(kTight) ? it->brief : word;
    if (end < part.size()) out += ' ';
    i = end + 1;
  }
  auto replaceAll = [&](std::string_view from, std::string_view to) {
    for (size_t at = out.find(from); at != std::string::npos; at = out.find(from, at + to.size()))
      out.replace(at, from.size(), to);
  };
  // "SMOOTH STYLE" is "SMOOTH": the suffix only says the word before it is a kind.
  for (std::string_view suffix : {" STYLE", " TYPE", " BRAND"})
    if (out.ends_with(suffix) && out.find(' ') < out.size() - suffix.size())
      out.erase(out.size() - suffix.size());
  replaceAll("W/O ", "WO/");
  replaceAll("W/ ", "W/");
  replaceAll(" & ", "&");
  return out;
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
