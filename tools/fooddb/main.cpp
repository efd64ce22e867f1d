// foodledger-import: prepares the food database that ships with the program.
//
//   foodledger-import --sr24 FOLDER OUT        the SR24 release, one XML file per food
//   foodledger-import --fdc-csv FOLDER OUT     FoodData Central's SR Legacy CSV files
//
// Writes OUT/FLFOOD.DAT, OUT/FL.HDR and OUT/fooddb-report.txt, and from the SR24 files
// OUT/FLPORTN.DAT, the foods' household portions. Exit status 0 on success, 1 when
// the source cannot be read or the files cannot be written, 2 on a wrong command line.
#include <iostream>
#include <string>
#include <vector>

#include "fooddb/fdc_csv_source.h"
#include "fooddb/food_import.h"
#include "fooddb/household_portions.h"

int main(int argc, char** argv) {
  using namespace fl::import;
  if (argc != 4 || (std::string(argv[1]) != "--sr24" && std::string(argv[1]) != "--fdc-csv")) {
    std::cerr << "usage: foodledger-import (--sr24 | --fdc-csv) SOURCE-FOLDER OUT-FOLDER\n";
    return 2;
  }
  const bool xml = std::string(argv[1]) == "--sr24";
  SourceRead source;
  fl::IoStatus st = xml ? ReadSr24Folder(argv[2], source) : ReadFdcCsvFolder(argv[2], source);
  if (!st) {
    std::cerr << "foodledger-import: " << st.message << "\n";
    return 1;
  }
  ImportResult result = ImportFoods(source);
  const std::string name =
      xml ? "the USDA SR24 XML files" : "the FoodData Central SR Legacy CSV files";
  st = WriteImport(argv[3], source, result, name);
  // The household portions beside the food file; the CSV release is read without them.
  if (st && xml) st = WritePortions(argv[3], ImportPortions(result));
  if (!st) {
    std::cerr << "foodledger-import: " << st.message << "\n";
    return 1;
  }
  std::cout << "foodledger-import: " << result.kept.size() << " foods kept of "
            << source.foods.size() << ", " << result.dropped.size() << " dropped, "
            << result.clamps.size() << " values clamped\n";
  return 0;
}
