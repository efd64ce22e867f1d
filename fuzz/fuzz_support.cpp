#include "fuzz_support.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace fl::fuzz {

KeyCode ListedKeys::WaitKey(const Screen&) {
  if (next_ >= keys_.size()) throw KeysUsedUp{};
  return keys_[next_++];
}

std::vector<KeyCode> KeysOf(std::string_view text) {
  std::vector<KeyCode> keys;
  for (char c : text) {
    if (c == 'v') {
      keys.push_back(keys::Down);
    } else {
      keys.push_back(KeyCode::Char(static_cast<unsigned char>(c)));
    }
  }
  return keys;
}

namespace {

// Made on first use, removed when the process exits.
struct RunFolder {
  std::filesystem::path path;
  RunFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fl-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path = pattern;
  }
  ~RunFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

const std::filesystem::path& FuzzFolder() {
  // A fuzz target is a process of its own: one folder for its whole run.
  static const RunFolder folder;
  return folder.path;
}

void PutFile(const std::string& name, std::string_view bytes) {
  std::ofstream out(FuzzFolder() / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

}  // namespace fl::fuzz
