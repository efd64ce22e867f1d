#pragma once
// What the fuzz targets share: a folder of their own for the readers that read files, and a
// keyboard that plays a fixed list of keys and then ends the screen under test.
//
// Each target is a reader: fuzz/<reader>_fuzz.cpp defines LLVMFuzzerTestOneInput, which hands
// the bytes to the reader and then to what the program does with an accepted result (arithmetic,
// drawing). A crash, a sanitizer report or a hang is a finding; a refusal is the expected answer
// to damaged input.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_source.h"

namespace fl::fuzz {

// Thrown by ListedKeys when its keys are used up.
struct KeysUsedUp {};

class ListedKeys : public KeySource {
 public:
  explicit ListedKeys(std::vector<KeyCode> keys) : keys_(std::move(keys)) {}
  KeyCode WaitKey(const Screen&) override;

 private:
  std::vector<KeyCode> keys_;
  size_t next_ = 0;
};

// Keys from text: every character is its key, except '\r' for Enter, '\x1b' for Esc and 'v' for
// the Down arrow.
std::vector<KeyCode> KeysOf(std::string_view text);

// A folder for this process, made on first use and removed at its exit; each input overwrites the
// files it needs.
const std::filesystem::path& FuzzFolder();

// Writes `bytes` as `name` in the fuzz folder.
void PutFile(const std::string& name, std::string_view bytes);

inline std::string_view AsText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fl::fuzz
