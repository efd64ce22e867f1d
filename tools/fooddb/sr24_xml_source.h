#pragma once
// Reads the SR24 release as XML: a folder with one file per food, named after its NDB number,
//
//   <food uid="01001" name="Butter, salted" ...><measure .../>
//     <nutrient amount="717.0" name="Energy"/> ... </food>
//
// amounts per 100 g in kcal, g, mg and IU, read with expat. The folder's foods.index ("uid|name" lines) lists the
// foods of the release; files it does not list are foods withdrawn earlier and are skipped. A
// folder without that index is read whole.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fooddb/source_food.h"
#include "storage/io_status.h"

namespace fl::import {

struct SourceRead {
  std::vector<SourceFood> foods;   // in the order of their ids
  std::vector<std::string> notes;  // lines for the report: files skipped and why
};

// One food file's text; fails on text that is not well-formed XML or holds no food element with
// a uid.
IoStatus ParseSr24Food(std::string_view xml, SourceFood& out);

// The whole folder.
IoStatus ReadSr24Folder(const std::filesystem::path& folder, SourceRead& out);

}  // namespace fl::import
