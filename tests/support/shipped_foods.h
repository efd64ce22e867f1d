#pragma once
// The shipped food database (data/ of the source tree) as tests name its foods: by description,
// because every regeneration of the data may move a food to another record number.
#include <filesystem>
#include <string_view>

namespace fl::test {

// The shipped data folder.
std::filesystem::path ShippedDataFolder();

// The record number of the shipped food whose description (trailing blanks ignored) is exactly
// `description`; 0 when there is none, which a test reports as a failure of its own.
long ShippedRecord(std::string_view description);

}  // namespace fl::test
