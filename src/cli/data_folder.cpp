#include "cli/data_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>

#include "fooddb/food_index.h"
#include "fooddb/food_record.h"
#include "storage/atomic_file.h"

namespace fl {
namespace fs = std::filesystem;
namespace {

struct Chosen {
  std::optional<DataFolder> folder;
  std::string error;
};

// Whether a name is taken in the folder, by anything (a dangling link counts: it is the user's).
bool Present(const fs::path& file) {
  std::error_code ec;
  return fs::symlink_status(file, ec).type() != fs::file_type::not_found;
}

bool IsFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

std::string Quoted(const fs::path& path) {
  return "'" + path.string() + "'";
}

// --data and FOODLEDGER_DATA name a folder the user made: it must be one. A relative name is
// taken from the current folder and shown in full.
Chosen Named(const fs::path& current, const fs::path& given, DataFolderSource source,
             const std::string& what) {
  if (given.empty()) return {{}, what + ": no such folder"};
  const fs::path path = (current / given).lexically_normal();
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (status.type() == fs::file_type::not_found) return {{}, what + ": no such folder"};
  if (status.type() != fs::file_type::directory) return {{}, what + ": not a folder"};
  return {DataFolder{path, source}, ""};
}

// $XDG_DATA_HOME/foodledger; a relative XDG_DATA_HOME is ignored, as the XDG rules say. HOME
// must be an existing folder named in full: the program makes the folders below it, never the
// home folder itself (service accounts have HOME=/nonexistent, which must stay so) nor a
// "home" relative to wherever it was started.
Chosen UserDataHome(const DataFolderInputs& in) {
  constexpr std::string_view instead = " (use --data DIR or FOODLEDGER_DATA)";
  fs::path base;
  std::error_code ec;
  if (in.xdgDataHome && fs::path(*in.xdgDataHome).is_absolute()) {
    base = *in.xdgDataHome;
  } else if (!in.home || in.home->empty()) {
    return {{}, "no data folder: HOME is not set" + std::string(instead)};
  } else if (!fs::path(*in.home).is_absolute() || !fs::is_directory(*in.home, ec)) {
    return {{},
            "no data folder: HOME=" + Quoted(*in.home) + " is not a folder named in full" +
                std::string(instead)};
  } else {
    base = fs::path(*in.home) / ".local" / "share";
  }
  return {DataFolder{base / "foodledger", DataFolderSource::kUserDataHome}, ""};
}

Chosen Choose(const DataFolderInputs& in) {
  if (in.option) {
    return Named(in.current, *in.option, DataFolderSource::kOption, "--data " + Quoted(*in.option));
  }
  if (in.environment && !in.environment->empty()) {
    return Named(in.current, *in.environment, DataFolderSource::kEnvironment,
                 "FOODLEDGER_DATA=" + Quoted(*in.environment));
  }
  if (Present(in.current / kFoodFileName)) {
    return {DataFolder{in.current, DataFolderSource::kCurrentFolder}, ""};
  }
  return UserDataHome(in);
}

// The first place that holds both shipped food files.
std::optional<fs::path> FindShipped(const std::vector<fs::path>& places) {
  for (const fs::path& place : places) {
    std::error_code ec;
    if (fs::is_regular_file(place / kFoodFileName, ec) &&
        fs::is_regular_file(place / kFoodIndexFileName, ec)) {
      return place;
    }
  }
  return std::nullopt;
}

std::string NoShippedCopy(const fs::path& folder, const std::vector<fs::path>& places) {
  std::string message = "no food files in " + Quoted(folder) + " and no shipped copy in ";
  if (places.empty()) return message + "any known place";
  for (size_t i = 0; i < places.size(); ++i) {
    if (i > 0) message += i + 1 == places.size() ? " or " : ", ";
    message += Quoted(places[i]);
  }
  return message;
}

bool SameBytes(const fs::path& a, const fs::path& b) {
  std::string left, right;
  return ReadWholeFile(a, left) && ReadWholeFile(b, right) && left == right;
}

// The shipped food data: the food file first, the index last, and between them the other data
// files shipped with them (NAME.DAT), which belong to the shipped foods. Copied in this order, a
// seeding cut short leaves the shipped FLFOOD.DAT without its index, which the next start
// completes (FilesToSeed).
std::vector<std::string> ShippedFiles(const fs::path& place) {
  std::vector<std::string> names = {kFoodFileName};
  std::error_code ec;
  for (fs::directory_iterator entry(place, ec); !ec && entry != fs::directory_iterator();
       entry.increment(ec)) {
    const std::string name = entry->path().filename().string();
    std::error_code statError;
    if (name.ends_with(".DAT") && name != kFoodFileName && entry->is_regular_file(statError)) {
      names.push_back(name);
    }
  }
  std::sort(names.begin() + 1, names.end());
  names.push_back(kFoodIndexFileName);
  return names;
}

// The shipped files to copy: all of them into a folder that has neither food file; those it lacks
// when its food file is the shipped one without the index (a seeding that was cut short). A folder
// holding only one of the two files of its own keeps it as it is: a shipped partner would not
// describe the user's foods.
std::vector<std::string> FilesToSeed(const fs::path& folder, const fs::path& shipped) {
  const bool food = Present(folder / kFoodFileName);
  const bool index = Present(folder / kFoodIndexFileName);
  const bool cutShort =
      food && !index && SameBytes(folder / kFoodFileName, shipped / kFoodFileName);
  if ((food || index) && !cutShort) return {};
  std::vector<std::string> names;
  for (std::string& name : ShippedFiles(shipped)) {
    if (!Present(folder / name)) names.push_back(std::move(name));
  }
  return names;
}

// Whether the folder lacks both food files, so that it needs a shipped copy.
bool LacksFoodFiles(const fs::path& folder) {
  return !Present(folder / kFoodFileName) && !Present(folder / kFoodIndexFileName);
}

std::string CopyFile(const fs::path& from, const fs::path& to) {
  std::string content;
  if (IoStatus read = ReadWholeFile(from, content); !read) return read.message;
  if (IoStatus written = ReplaceFile(to, content); !written && !written.replaced) {
    return written.message;
  }
  return "";
}

// Creates the default folder (0700, as the XDG rules ask) with the folders above it.
std::string CreateFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder.parent_path(), ec);
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    return "cannot create " + Quoted(folder) + ": " + std::generic_category().message(errno);
  }
  return IsFolder(folder) ? "" : Quoted(folder) + ": not a folder";
}

std::string Seed(const DataFolder& chosen, const std::vector<fs::path>& places) {
  const fs::path& folder = chosen.path;
  const bool exists = IsFolder(folder);
  if (!exists && Present(folder)) return Quoted(folder) + ": not a folder";
  const std::optional<fs::path> shipped = FindShipped(places);
  if (!shipped) return LacksFoodFiles(folder) ? NoShippedCopy(folder, places) : "";
  const std::vector<std::string> missing = FilesToSeed(folder, *shipped);
  if (missing.empty()) return "";
  if (!exists) {
    if (std::string error = CreateFolder(folder); !error.empty()) return error;
  }
  for (const std::string& name : missing) {
    if (std::string error = CopyFile(*shipped / name, folder / name); !error.empty()) return error;
  }
  return "";
}

}  // namespace

std::string_view DataFolderSourceName(DataFolderSource source) {
  switch (source) {
    case DataFolderSource::kOption: return "--data";
    case DataFolderSource::kEnvironment: return "FOODLEDGER_DATA";
    case DataFolderSource::kCurrentFolder: return "current folder";
    case DataFolderSource::kUserDataHome: break;
  }
  return "default";
}

DataFolderResult ResolveDataFolder(const DataFolderInputs& inputs, FolderNeed need) {
  Chosen chosen = Choose(inputs);
  if (!chosen.folder || need <= FolderNeed::kExisting) return {chosen.folder, chosen.error};
  if (std::string error = Seed(*chosen.folder, inputs.shipped); !error.empty()) return {{}, error};
  if (need == FolderNeed::kWritable && ::access(chosen.folder->path.c_str(), W_OK | X_OK) != 0) {
    return {{}, Quoted(chosen.folder->path) + ": the folder is not writable"};
  }
  return {chosen.folder, ""};
}

std::vector<fs::path> ShippedFoodFolders(const fs::path& program, const fs::path& shareFromBin,
                                         const fs::path& buildFolder, const fs::path& checkoutData) {
  const fs::path bin = program.parent_path();
  std::vector<fs::path> places = {(bin / shareFromBin).lexically_normal()};
  std::error_code ec;
  if (!buildFolder.empty() && fs::equivalent(bin, buildFolder, ec)) places.push_back(checkoutData);
  return places;
}

}  // namespace fl
